// A bare rooms night on the fixed-step harness: eight floors 20 m apart with a spawn
// point each, an exit trigger in rooms 1-7 and the finish trigger in room 8, the fade,
// the teleport sequence, the night manager with its labels, the final door challenge
// with its guard, door animator, pie and panels, and a tagged player on a rigid body.
// Tune the components in `tune` before they wake. The ad network is the simulated one
// and InitDeal sits in the scene, so the 3 AM interstitial can be counted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "meta/game_settings.h"
#include "meta/init_deal.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/guard_door_patrol.h"
#include "rooms_night/night_game_manager.h"
#include "rooms_night/room_finish_trigger.h"
#include "rooms_night/room_teleport_sequence.h"
#include "rooms_night/room_teleport_trigger.h"
#include "rooms_night/room_transition_fade.h"

namespace rooms_test {

// Length of a fixed frame in seconds. run() converts seconds to frames with the same rate of 60,
// so the two must change together.
inline constexpr float kDt = 1.f / 60;
inline constexpr int kRooms = 8;

// Takes an index from zero, while room numbers start at one: index 2 is room 3, at x = 40.
// roomOfPlayer() inverts this, so both depend on the 20 m spacing.
inline glm::vec3 roomOrigin(int index) {
    return {index * 20.f, 0.f, 0.f};
}
// Centre of the trigger box, 6 m along z from the room's origin. With a size of 2 x 2 x 1 the box
// spans y 0 to 2 and z 5.5 to 6.5, inside the floor's edge at z 8.
inline glm::vec3 exitOf(int index) {
    return roomOrigin(index) + glm::vec3(0, 1, 6);
}

// Choices that decide which objects exist or where they are placed. Component values that need no
// such change go through the tune callback of build().
struct RoomsOptions {
    bool fade = true;
    bool initDeal = true;
    int startingRoomIndex = 0;
};

// The pointers are borrowed from the scene and stay null until build() fills them. fade stays null
// when the options leave it out, and exits and spawns are empty before the build.
class RoomsFixture : public ::testing::Test {
  public:
    // The fixed seed makes random draws repeat from run to run, so tests that count or bound them
    // give a stable result. Must be declared before scene, which is a reference taken from it
    // during member initialisation.
    engine::Runtime runtime{{.seed = 11}};
    engine::Scene& scene = runtime.scene();
    engine::SimulatedAdNetwork* ads = nullptr;
    rooms::RoomTransitionFade* fade = nullptr;
    engine::CanvasGroup* cover = nullptr;
    rooms::RoomTeleportSequence* sequence = nullptr;
    rooms::NightGameManager* manager = nullptr;
    rooms::FinalRoomDoorChallenge* challenge = nullptr;
    rooms::GuardDoorPatrol* guard = nullptr;
    rooms::RoomFinishTrigger* finish = nullptr;
    std::vector<rooms::RoomTeleportTrigger*> exits;
    engine::Object* player = nullptr;
    engine::Object* gameplayUI = nullptr;
    engine::Object* miniGame = nullptr;
    engine::Object* cutscene = nullptr;
    engine::Object* enterButton = nullptr;
    engine::Object* tappingUI = nullptr;
    engine::Object* pie = nullptr;
    engine::Object* standPoint = nullptr;
    engine::Animator* door = nullptr;
    engine::Animator* guardBody = nullptr;
    engine::Image* progress = nullptr;
    engine::Text *clock = nullptr, *room = nullptr, *energy = nullptr;
    std::vector<engine::Object*> spawns;

    // The store, settings and ad network are registered here, ahead of build(), so they are in
    // place before any component wakes. The store lives in memory, so no saved state passes
    // between tests.
    RoomsFixture() {
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        auto settings = std::make_shared<meta::GameSettings>();
        settings->adAppKey = std::string(48, 'c');
        runtime.services().provide(settings);
        ads = &engine::SimulatedAdNetwork::install(runtime, {.interstitialSeconds = 0.5f});
    }

    // Makes a plain box collider centred on the given point. Floors, triggers and the player all
    // start from it; the caller adds whatever component gives the box its role.
    engine::Object& box(const char* name, glm::vec3 at, glm::vec3 size, engine::Object* parent = nullptr) {
        engine::Object& o = scene.createObject(name, parent);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    // Creates everything inside one scene.build() call and runs tune last, when every pointer is
    // set. Call it once per test: a second call would append to exits and spawns, and the indexes
    // would no longer match the rooms.
    void build(RoomsOptions options = {}, const std::function<void()>& tune = {}) {
        scene.build([&] {
            if (options.initDeal) scene.createObject("InitDeal").addComponent<meta::InitDeal>();
            engine::Object& black = scene.createObject("Black Screen");
            cover = &black.addComponent<engine::CanvasGroup>();
            if (options.fade) fade = &black.addComponent<rooms::RoomTransitionFade>();
            engine::Object& rooms = scene.createObject("Rooms");
            sequence = &rooms.addComponent<rooms::RoomTeleportSequence>();
            sequence->startingRoomIndex = options.startingRoomIndex;
            // Null when the fade is switched off; a teleport then completes within the frame of
            // the request.
            sequence->transitionFade = fade;
            for (int i = 0; i < kRooms; ++i) {
                // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0.
                box("Floor", roomOrigin(i) + glm::vec3(0, -0.5f, 0), {12, 1, 16});
                engine::Object& spawn = scene.createObject("Spawn " + std::to_string(i + 1));
                // A height of 0.9 is half the player's 1.8 m, so the player's box rests on the
                // floor. At z = -4 it is 10 m from the exit, so arriving in a room does not set
                // off that room's trigger.
                spawn.transform().setPosition(roomOrigin(i) + glm::vec3(0, 0.9f, -4));
                spawns.push_back(&spawn);
                // Assigned by index, not appended, so the component must already have a slot for
                // each of the eight rooms.
                sequence->roomSpawnPoints[i] = &spawn;
                // exits[i] belongs to room i + 1. The last room gets the finish trigger instead,
                // which leaves seven entries in exits.
                if (i < kRooms - 1) {
                    exits.push_back(
                        &box("Exit", exitOf(i), {2, 2, 1}).addComponent<rooms::RoomTeleportTrigger>());
                } else {
                    finish = &box("Finish", exitOf(i), {2, 2, 1}).addComponent<rooms::RoomFinishTrigger>();
                }
            }
            // Only the upper end is limited: an index of 12 would use spawn 7, but a negative one
            // would read before the vector. Tests with a negative start set it on the sequence
            // through tune.
            player = &box("Player",
                          spawns[std::min(options.startingRoomIndex, kRooms - 1)]->transform().position(),
                          {0.6f, 1.8f, 0.6f});
            // The sequence ignores colliders without this tag.
            player->setTag("Player");
            player->addComponent<engine::Rigidbody>();
            gameplayUI = &scene.createObject("Gameplay UI");
            room = &scene.createObject("Room Label").addComponent<engine::Text>();
            clock = &scene.createObject("Clock Label").addComponent<engine::Text>();
            energy = &scene.createObject("Energy Label").addComponent<engine::Text>();
            engine::Object& night = scene.createObject("Night");
            manager = &night.addComponent<rooms::NightGameManager>();
            manager->roomNumberText = room;
            manager->clockText = clock;
            manager->energyPercentText = energy;
            manager->sixAMLoseScreen = &scene.createObject("Lose Screen");
            // Comes after the gameplay UI, which the challenge is linked to, and before tune, so a
            // test can also adjust the door, guard and challenge.
            buildDoorRoom();
            if (tune) tune();
        });
    }

    // Builds the door room 100 m away along z, clear of the row of rooms, which runs along x.
    // Parts are created first and the challenge is linked to them at the end.
    void buildDoorRoom() {
        miniGame = &scene.createObject("Door Room");
        miniGame->transform().setPosition({0, 0, 100});
        engine::Object& doorObject = scene.createObject("Door", miniGame);
        door = &doorObject.addComponent<engine::Animator>();
        door->addParameter("Close", engine::AnimatorParameterType::Bool);
        door->addState("Open", 0.f);
        door->addState("Closed", 0.f);
        door->setDefaultState("Open");
        // One Bool drives the door both ways: Close set leads from Open to Closed, and the IfNot
        // condition below leads back once it is cleared.
        door->addTransition({.from = "Open", .to = "Closed", .conditions = {{.parameter = "Close"}}});
        door->addTransition(
            {.from = "Closed",
             .to = "Open",
             .conditions = {{.parameter = "Close", .mode = engine::AnimatorCondition::Mode::IfNot}}});
        engine::Object& guardObject = scene.createObject("Guard", miniGame);
        guardObject.transform().setPosition({-2, 0, 104});
        guard = &guardObject.addComponent<rooms::GuardDoorPatrol>();
        guardBody = &guardObject.addComponent<engine::Animator>();
        guardBody->addParameter("IsRunning", engine::AnimatorParameterType::Bool);
        // The guard's own position equals the first waypoint, so its patrol begins with a waypoint
        // already reached and the next one 4 m away.
        for (float x : {-2.f, 2.f}) {
            engine::Object& w = scene.createObject("Waypoint", miniGame);
            w.transform().setPosition({x, 0, 104});
            guard->waypoints.push_back(&w);
        }
        standPoint = &scene.createObject("Stand Point", miniGame);
        standPoint->transform().setPosition({0, 0, 101});
        standPoint->transform().setEulerAngles({0, 180, 0});
        guard->closedDoorStandPoint = standPoint;
        pie = &scene.createObject("Pie", miniGame);
        // The two end poses differ in height, depth and yaw, so a mix-up between them shows in
        // position as well as rotation.
        engine::Object& zero = scene.createObject("Pie At Zero", miniGame);
        zero.transform().setPosition({0, 1, 98});
        engine::Object& full = scene.createObject("Pie At Full", miniGame);
        full.transform().setPosition({0, 1.5f, 100.5f});
        full.transform().setEulerAngles({0, 90, 0});
        tappingUI = &scene.createObject("Tapping UI");
        progress = &scene.createObject("Progress", tappingUI).addComponent<engine::Image>();
        enterButton = &scene.createObject("Attack Button");
        cutscene = &scene.createObject("Cutscene");
        engine::Object& c = scene.createObject("Door Challenge");
        challenge = &c.addComponent<rooms::FinalRoomDoorChallenge>();
        challenge->gameplayUIObject = gameplayUI;
        challenge->staticMiniGameObject = miniGame;
        challenge->doorAnimator = door;
        challenge->guardPatrol = guard;
        challenge->tappingUI = tappingUI;
        challenge->tappingProgressFill = progress;
        challenge->pieObject = pie;
        challenge->piePositionAtZero = &zero;
        challenge->piePositionAtFull = &full;
        challenge->enterButtonObject = enterButton;
        challenge->cutsceneGameObject = cutscene;
    }

    // Rounds to the nearest frame, because a product that lands just under a whole number would
    // lose a frame in a plain cast. For example, 0.3 s gives 18 frames.
    void run(float seconds) { runtime.run(static_cast<int>(std::lround(seconds * 60)), kDt); }
    void frames(int n) { runtime.run(n, kDt); }
    // Puts the player into an exit (or the finish) and lets physics see it.
    void walkInto(glm::vec3 at) {
        // The player is placed at the box's centre without crossing the space between, so no other
        // trigger is touched on the way.
        player->transform().setPosition(at);
        frames(2);
    }
    // Derived from the player's real position, not from the sequence's own count, so a test can
    // tell whether both agree. An x of 20 gives room 2, and anything less than 10 m off still
    // rounds to the same room.
    int roomOfPlayer() const {
        const glm::vec3 p = player->transform().position();
        return static_cast<int>(std::lround(p.x / 20.f)) + 1;
    }
};

}  // namespace rooms_test
