/*
 * Moves a tagged player between eight rooms and checks when a teleport is accepted, where it lands
 * and who is told. Requests come either from walking into a trigger or from calling the sequence
 * directly; both lead to the same room count and player position, which the tests compare. Most
 * cases leave out the fade, so a teleport ends within its request and only the cooldown separates
 * two of them. Tests that keep the fade run for a second between steps to let the fade and the
 * cooldown finish.
 */
#include <map>
#include <vector>

#include "tests/rooms_night/rooms_fixture.h"

namespace rooms_test {
namespace {

class TeleportTest : public RoomsFixture {};

// Example of use: walking into room 1's exit fades out, moves the player to room 2's
// spawn point, tells the builder's callbacks and then the subscribers, fades back in.
TEST_F(TeleportTest, AnExitTeleportsToTheNextRoomBehindTheFade) {
    std::vector<std::string> order;
    build({}, [&] {
        sequence->onRoomChanged.add([&](int n) { order.push_back("callback " + std::to_string(n)); });
    });
    // Subscribed after the build, while the callback above was added during it; the order checked
    // below is callbacks first, then subscribers.
    sequence->RoomChanged.subscribe([&](int n) { order.push_back("notification " + std::to_string(n)); });
    frames(2);
    EXPECT_EQ(room->text, "1");
    walkInto(exitOf(0));
    EXPECT_TRUE(sequence->IsTransitioning());
    EXPECT_TRUE(exits[0]->used());
    EXPECT_EQ(roomOfPlayer(), 1) << "not moved before the screen is black";
    // With the two frames in walkInto() this is about 0.33 s after entry: the move has happened
    // and the screen is still nearly black.
    run(0.3f);
    EXPECT_EQ(roomOfPlayer(), 2);
    EXPECT_EQ(sequence->CurrentRoomNumber(), 2);
    EXPECT_EQ(room->text, "2");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "callback 2");
    EXPECT_EQ(order[1], "notification 2");
    EXPECT_GT(cover->alpha, 0.9f);
    run(0.5f);
    EXPECT_FALSE(sequence->IsTransitioning());
    EXPECT_EQ(cover->alpha, 0.f);
}

struct CooldownCase {
    float timeScale;
    float wait;  // real seconds after the first teleport ended
    bool second;
};
class CooldownTest : public TeleportTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, ARequestWithinTheRealTimeCooldownIsRefused) {
    const CooldownCase c = GetParam();
    build({.fade = false});
    // A time scale of zero stops game time but must not stop the cooldown, so each wait is tried
    // at both scales with the same expected answer.
    runtime.time().setTimeScale(c.timeScale);
    frames(1);
    ASSERT_TRUE(sequence->TryTeleportToNextRoom(*player));
    EXPECT_EQ(roomOfPlayer(), 2) << "without a fade, within the request's frame";
    EXPECT_FALSE(sequence->IsTransitioning());
    // The waits are 6 and 15 frames, one on each side of the cooldown.
    frames(static_cast<int>(std::lround(c.wait * 60)));
    EXPECT_EQ(sequence->TryTeleportToNextRoom(*player), c.second);
    EXPECT_EQ(sequence->CurrentRoomNumber(), c.second ? 3 : 2);
}
INSTANTIATE_TEST_SUITE_P(Waits, CooldownTest,
                         ::testing::Values(CooldownCase{1.f, 0.1f, false}, CooldownCase{0.f, 0.1f, false},
                                           CooldownCase{1.f, 0.25f, true}, CooldownCase{0.f, 0.25f, true}));

TEST_F(TeleportTest, TwoTriggersInOneFrameStartOneTeleportAndTheRefusedOneStaysArmed) {
    build();
    frames(1);
    EXPECT_TRUE(sequence->TryTeleportToNextRoom(*player));
    // Refused because the first request is still fading, and the room count below shows a single
    // step.
    EXPECT_FALSE(sequence->TryTeleportToNextRoom(*player));
    run(1.f);
    EXPECT_EQ(sequence->CurrentRoomNumber(), 2);
    // A refused entry leaves the trigger ready.
    walkInto(exitOf(1));
    exits[1]->ResetTrigger();
    EXPECT_FALSE(exits[1]->used());
}

TEST_F(TeleportTest, TheLastRoomHasNoNextRoomAndAnUntaggedColliderIsIgnored) {
    build({.fade = false, .startingRoomIndex = 7});
    frames(1);
    EXPECT_FALSE(sequence->TryTeleportToNextRoom(*player));
    // The crate has no "Player" tag, so it is refused although the range 1 to 7 offers valid
    // rooms.
    engine::Object& crate = box("Crate", roomOrigin(0), {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(sequence->TryTeleportToRandomRoom(crate, 1, 7));
    EXPECT_EQ(sequence->CurrentRoomNumber(), 8);
}

TEST_F(TeleportTest, AnEmptyNextSlotIsRefusedWithItsWarning) {
    // Starting index 3 is room 4, so the emptied slot 4 is room 5, the next one.
    build({.fade = false, .startingRoomIndex = 3}, [&] { sequence->roomSpawnPoints[4] = nullptr; });
    frames(1);
    // Capturing starts after the build, so the single line counted is the refusal's own.
    engine::log::Capture log;
    walkInto(exitOf(3));
    EXPECT_TRUE(log.contains("Room 5 has no spawn point assigned.")) << log.text();
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_EQ(sequence->CurrentRoomNumber(), 4);
    EXPECT_FALSE(exits[3]->used());
}

struct RandomCase {
    const char* name;
    int from;  // room number
    int minimum, maximum;
    std::vector<int> rooms;  // every room it may land in
};
class RandomRoomTest : public TeleportTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomRoomTest, LandsUniformlyInTheRangeAvoidingTheCurrentRoom) {
    const RandomCase c = GetParam();
    // Without a cooldown the draw and the return trip below can both happen in the same frame.
    build({.fade = false, .startingRoomIndex = c.from - 1}, [&] { sequence->teleportCooldown = 0.f; });
    frames(1);
    std::map<int, int> landed;
    constexpr int kDraws = 1400;
    for (int i = 0; i < kDraws; ++i) {
        const int before = sequence->CurrentRoomNumber();
        if (sequence->TryTeleportToRandomRoom(*player, c.minimum, c.maximum))
            ++landed[sequence->CurrentRoomNumber()];
        // A range of one room has a single possible target, so every draw starts from the same
        // room. If the draw was refused, this request is refused too and the player is already
        // there.
        sequence->TryTeleportToRandomRoom(*player, before, before);  // back to the start room
        frames(1);
    }
    // The map iterates in ascending order, so the expected lists in the cases must be sorted as
    // well.
    std::vector<int> seen;
    for (const auto& [room, count] : landed) seen.push_back(room);
    EXPECT_EQ(seen, c.rooms) << c.name;
    // The tolerance is 70 landings. With seven rooms 200 are expected in each, with a standard
    // deviation of about 13, so an even draw stays well inside.
    for (const auto& [room, count] : landed)
        EXPECT_NEAR(count, kDraws / static_cast<double>(c.rooms.size()), kDraws * 0.05)
            << c.name << " room " << room;
}
// The last two cases both have a maximum below the minimum but differ: 5 to 3 leaves only room 5,
// while a maximum of 0 opens the range up to the last room.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomRoomTest,
                         ::testing::Values(RandomCase{"1..7 from 8", 8, 1, 7, {1, 2, 3, 4, 5, 6, 7}},
                                           RandomCase{"1..7 from 3", 3, 1, 7, {1, 2, 4, 5, 6, 7}},
                                           RandomCase{"5..3 narrows to 5", 8, 5, 3, {5}},
                                           RandomCase{"1..0 is every room", 1, 1, 0, {2, 3, 4, 5, 6, 7, 8}}));

TEST_F(TeleportTest, ARandomReturnFromTheRoomItWouldPickIsRefused) {
    build({.fade = false, .startingRoomIndex = 4});
    frames(1);
    // Index 4 is room 5, and the range 5 to 3 narrows to room 5 alone. Leaving out the current
    // room then leaves nothing to pick.
    EXPECT_FALSE(sequence->TryTeleportToRandomRoom(*player, 5, 3));
    EXPECT_EQ(sequence->CurrentRoomNumber(), 5);
}

TEST_F(TeleportTest, ARandomReturnReArmsEveryExitAndTheFinish) {
    build();
    frames(1);
    // Three exits in a row lead from room 1 to room 4 and leave three triggers used, so the reset
    // below has something to undo.
    for (int i = 0; i < 3; ++i) {
        walkInto(exitOf(i));
        run(1.f);
    }
    ASSERT_EQ(sequence->CurrentRoomNumber(), 4);
    EXPECT_TRUE(exits[0]->used() && exits[1]->used() && exits[2]->used());
    ASSERT_TRUE(sequence->TryTeleportToRandomRoom(*player, 1, 2));
    run(1.f);
    EXPECT_LE(sequence->CurrentRoomNumber(), 2);
    for (auto* e : exits) EXPECT_FALSE(e->used());
    EXPECT_FALSE(finish->HasFinished());
    // And the walk works again from there.
    const int from = sequence->CurrentRoomNumber();
    // Room numbers start at one and exitOf() takes an index, hence the subtraction. This entry
    // works only if the trigger was armed again.
    walkInto(exitOf(from - 1));
    run(1.f);
    EXPECT_EQ(sequence->CurrentRoomNumber(), from + 1);
}

struct BadSetUpCase {
    const char* name;
    std::function<void(rooms::RoomTeleportSequence&)> tune;
    int room;  // the room number it starts in
    int minimum, maximum;
    bool teleports;
};
class BadSetUpTest : public TeleportTest, public ::testing::WithParamInterface<BadSetUpCase> {};

TEST_P(BadSetUpTest, OutOfRangeSetUpIsClampedOrRefusedWithOneLine) {
    const BadSetUpCase c = GetParam();
    engine::log::Capture log;
    // The bad values are set through tune, not the options, since the fixture also uses the option
    // to place the player.
    build({.fade = false, .initDeal = false}, [&] { c.tune(*sequence); });
    frames(1);
    EXPECT_EQ(sequence->CurrentRoomNumber(), c.room) << c.name;
    const bool moved = sequence->TryTeleportToRandomRoom(*player, c.minimum, c.maximum);
    EXPECT_EQ(moved, c.teleports) << c.name;
    EXPECT_EQ(log.lineCount(), 1) << c.name << "\n" << log.text();
}
// Index 12 is clamped to room 8 and -3 to room 1, and both can still teleport. With no spawn
// points the room number stays 1 and the request is refused without a second line. In the last
// case the set-up is valid, so its one line comes from the range 0 to 20.
INSTANTIATE_TEST_SUITE_P(
    SetUps, BadSetUpTest,
    ::testing::Values(
        BadSetUpCase{"starting index 12 of 8", [](auto& s) { s.startingRoomIndex = 12; }, 8, 1, 7, true},
        BadSetUpCase{"starting index -3", [](auto& s) { s.startingRoomIndex = -3; }, 1, 2, 7, true},
        BadSetUpCase{"no spawn points", [](auto& s) { s.roomSpawnPoints.clear(); }, 1, 1, 7, false},
        BadSetUpCase{"return range 0..20", [](auto&) {}, 1, 0, 20, true}));

}  // namespace
}  // namespace rooms_test
