// The shipped rooms night played whole on the fixed-step harness with fixed seeds: an
// idle player, a walker that crosses all eight rooms and wins at the door, and one that
// fails the door first and is sent back to walk again; a jump in every room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "first_person/controller.h"
#include "meta/scene_indices.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/night_game_manager.h"
#include "rooms_night/room_teleport_sequence.h"
#include "scenes/rooms/night_end.h"
#include "scenes/scene_table.h"
#include "tools/players/rooms_walker.h"

namespace {

// play() turns seconds into frames at 60 a second, so this step and that factor must change
// together.
constexpr float kDt = 1.f / 60;

class RoomsNight : public ::testing::Test {
  protected:
    // The seed reaches the runtime before the scene is loaded, and each test builds its own
    // runtime, so a run depends on its seed and on nothing an earlier test did.
    explicit RoomsNight(std::uint64_t seed = 3) : runtime({.seed = seed}) {
        // The store and the ad network go in before the scene loads, so its components can find
        // them from their first moment; the in-memory store starts every test without a save.
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        ads = &engine::SimulatedAdNetwork::install(runtime, {.interstitialSeconds = 1.f});
        scenes::registerAllScenes(runtime);
        runtime.loadSceneNow(meta::scene::roomsNight);
        night = runtime.scene().findFirst<rooms::NightGameManager>();
        sequence = runtime.scene().findFirst<rooms::RoomTeleportSequence>();
        challenge = runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
        end = runtime.scene().findFirst<scenes::NightEnd>();
    }
    // Frames until the night ends (won or lost), at most `seconds` of play.
    int play(players::NightPlayer& player, float seconds) {
        int frames = 0;
        // The ending is tested before each step, so the count includes the frame that ended the
        // night, and a night already over returns 0. Running out of time returns too, without
        // failing: callers must check Won() or Lost() themselves.
        for (; frames < seconds * 60 && !end->Won() && !end->Lost(); ++frames) {
            // The player acts first, so the frame that follows already sees its input.
            player.step();
            runtime.frame(kDt);
        }
        return frames;
    }
    engine::Object* find(const char* name) { return runtime.scene().findByName(name); }
    // Call this last in a test: the click and one frame replace the rooms night with the menu, and
    // the pointers the fixture holds were looked up in the old scene. The ended night stands at
    // time scale 0, so the check for 1 shows that the pause does not leak into the menu.
    void leaveBy(const char* button) {
        ASSERT_TRUE(find(button)->getComponent<engine::Button>()->click());
        runtime.run(1, kDt);
        EXPECT_EQ(runtime.activeSceneIndex(), meta::scene::menu);
        EXPECT_EQ(runtime.time().timeScale(), 1.f);
    }

    engine::Runtime runtime;
    engine::SimulatedAdNetwork* ads = nullptr;
    rooms::NightGameManager* night = nullptr;
    rooms::RoomTeleportSequence* sequence = nullptr;
    rooms::FinalRoomDoorChallenge* challenge = nullptr;
    scenes::NightEnd* end = nullptr;
};

TEST_F(RoomsNight, AnIdlePlayerLosesAtSixWithOneInterstitial) {
    ASSERT_NE(end, nullptr);
    // Capturing starts here, after the fixture has loaded the scene, so only messages from play
    // are covered.
    engine::log::Capture log;
    players::IdlePlayer idle;
    runtime.frame(kDt);
    EXPECT_EQ(find("ClockLabel")->getComponent<engine::Text>()->text, "12 AM")
        << "the night starts at midnight";
    // The frame run above for the clock label is the missing one: 21599 here and 1 there make
    // 21600, or 360 seconds. The 400-second limit leaves room for a late ending to show up as a
    // wrong count.
    EXPECT_EQ(play(idle, 400.f), 360 * 60 - 1) << "6 AM on the frame that completes the night's seconds";
    EXPECT_TRUE(end->Lost());
    EXPECT_FALSE(end->Won());
    EXPECT_TRUE(night->HasReachedSixAM());
    EXPECT_EQ(find("ClockLabel")->getComponent<engine::Text>()->text, "6 AM");
    EXPECT_TRUE(find("LoseScreen")->activeInHierarchy());
    EXPECT_FALSE(find("GameplayUI")->activeInHierarchy());
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    EXPECT_EQ(ads->interstitialsShown(), 1);
    EXPECT_EQ(sequence->CurrentRoomNumber(), 1);
    EXPECT_FALSE(log.contains("error")) << log.text();
    leaveBy("LoseMenuButton");
}

TEST_F(RoomsNight, AWalkerCrossesAllEightRoomsAndWinsAtTheDoor) {
    players::RoomsWalker walker(runtime);
    const int frames = play(walker, 200.f);
    EXPECT_TRUE(end->Won()) << "room " << sequence->CurrentRoomNumber() << " after " << frames << " frames";
    EXPECT_EQ(walker.roomsVisited(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(walker.doorAttempts(), 1);
    EXPECT_TRUE(find("WinScreen")->activeInHierarchy());
    EXPECT_FALSE(find("Player")->activeSelf()) << "the cutscene took over";
    EXPECT_FALSE(night->HasReachedSixAM());
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    EXPECT_EQ(find("RoomNumberLabel")->getComponent<engine::Text>()->text, "8");
    leaveBy("WinMenuButton");
}

// The ceiling stands clear of a jump: in every room, a jump from the spawn point rises
// the controller's whole jump height.
TEST_F(RoomsNight, AJumpInEveryRoomRisesItsWholeHeightUnderTheCeiling) {
    auto& player = *find("Player");
    auto& body = *player.getComponent<engine::Rigidbody>();
    auto& controller = *player.getComponent<first_person::Controller>();
    for (int room = 1; room <= 8; ++room) {
        body.movePosition(find(("Room" + std::to_string(room) + "Spawn").c_str())->transform().position());
        // Clearing the velocity keeps motion from the previous room out of this one's landing and
        // jump.
        body.setVelocity(glm::vec3(0.f));
        // Half a second to settle on the floor, so the height read below is a standing one.
        runtime.run(30, kDt);
        ASSERT_TRUE(controller.onFloor()) << "room " << room;
        const float floorY = player.transform().position().y;
        float top = floorY;
        controller.OnJumpButtonDown();
        // A second and a half of frames, keeping the highest position seen; the peak can fall
        // between two frames, hence the tolerance below.
        for (int i = 0; i < 90; ++i) {
            runtime.run(1, kDt);
            top = std::max(top, player.transform().position().y);
        }
        EXPECT_NEAR(top - floorY, controller.jumpHeight, 0.03f) << "room " << room;
    }
}

class RoomsNightSeeded : public RoomsNight, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    RoomsNightSeeded() : RoomsNight(GetParam()) {}
};

TEST_P(RoomsNightSeeded, AFailedDoorSendsThePlayerBackToAnEarlierRoomAndTheWalkGoesOn) {
    players::RoomsWalker walker(runtime, {.failedAttempts = 1});
    const float energyBefore = night->CurrentEnergy();
    // Stops as the second attempt is counted, or after 7200 frames, two minutes.
    for (int i = 0; i < 60 * 120 && walker.doorAttempts() < 2; ++i) {
        walker.step();
        runtime.frame(kDt);
    }
    ASSERT_EQ(walker.doorAttempts(), 2) << "it reached the door twice";
    const std::vector<int>& rooms = walker.roomsVisited();
    // Eight rooms, the one sent back to and at least one more: a return to room 7 gives the
    // shortest list, 1 to 8, 7, 8, with ten entries. It also guards the index below.
    ASSERT_GT(rooms.size(), 9u);
    const int sentBackTo = rooms[8];
    EXPECT_GE(sentBackTo, 1);
    EXPECT_LE(sentBackTo, 7);
    // Starts at 9 because entry 8 is the jump back, the one place where the order breaks.
    for (std::size_t i = 9; i < rooms.size(); ++i)
        EXPECT_EQ(rooms[i], rooms[i - 1] + 1) << "walked on in order";
    EXPECT_EQ(rooms.back(), 8);
    EXPECT_LT(night->CurrentEnergy(), energyBefore - 7.f) << "the slam cost energy";
    play(walker, 60.f);
    EXPECT_TRUE(end->Won());
}
INSTANTIATE_TEST_SUITE_P(Seeds, RoomsNightSeeded, ::testing::Values(3u, 17u, 29u));

}  // namespace
