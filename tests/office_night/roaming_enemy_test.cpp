// The roaming enemy Gromdal: the night settings, the start, the move odds, placing,
// the wait at the doors, the visit and the hunt.
#include <gtest/gtest.h>

#include <array>

#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::CCTV;
using office_test::kCameras;
using office_test::OfficeNight;

namespace {

// Follows the roaming enemy from the night settings through its start, its moves between cameras
// and its wait at the doors to the hunt or the kill. Positions 0 to kCameras - 1 are cameras and
// kCameras itself is the doors. Tests either let the monitor's loop run for a measured time or
// place the enemy and call a move directly, and they raise day to make a forward step nearly
// certain. Hiding before the wait at the doors runs out decides whether a visit ends in a hunt or
// a death.
CCTV& monitor() {
    return *CCTV::instance;
}
bool dying() {
    return office::deathScream::instance->dying();
}
// Counts camera figures only; an enemy at the doors gives 0.
int figuresShown() {
    int n = 0;
    for (auto& c : monitor().cameras) n += c->GromdalVisible() ? 1 : 0;
    return n;
}

// day is the number in force after the settings are applied, not always the saved one: 5 gives 4,
// 40 gives 6, and the bonus gives 4 whatever was saved. moveEvery is both ends of the move
// interval, so that interval is fixed.
struct SettingsCase {
    int saved;
    bool bonus;
    int day;
    float timeGo, moveEvery, idleMax, golod, otrava, stamina;
};
class NightSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NightSettings, AreAppliedByTheNightNumberOrTheBonusConfiguration) {
    const SettingsCase c = GetParam();
    OfficeNight night(c.saved);
    CCTV& m = monitor();
    // The scene is loaded but the monitor has not started, so values written here count as the
    // scene's own until the zero-length frame applies the settings over them.
    m.isBonus = c.bonus;
    m.speedZhazh = 0.123f;  // the scene's values, kept where the table says so
    m.otravaTime = 33.f;
    night.runtime.frame(0.f);
    EXPECT_EQ(m.day, c.day);
    EXPECT_EQ(m.gromdalTimeGo, c.timeGo);
    EXPECT_EQ(m.moveFrequency.minimum, c.moveEvery);
    EXPECT_EQ(m.moveFrequency.maximum, c.moveEvery);
    EXPECT_EQ(m.idleDoorFrequency.maximum, c.idleMax);
    EXPECT_FLOAT_EQ(m.speedGolod, c.golod);
    // Thirst is tied to hunger at two thirds, 0.005 / 1.5 = 0.0033 on night 1, except in the
    // bonus, which leaves the scene's value alone.
    EXPECT_FLOAT_EQ(m.speedZhazh, c.bonus ? 0.123f : c.golod / 1.5f);
    EXPECT_EQ(m.otravaTime, c.otrava);
    EXPECT_FLOAT_EQ(office::TimerShkatulka::instance->speed_Stamina, c.stamina);
}
// The bonus rows differ only in the saved night and expect the same result, so the saved night has
// no effect there. Their 33 for otrava is the value the test wrote, showing that it is kept.
INSTANTIATE_TEST_SUITE_P(Table, NightSettings,
                         ::testing::Values(SettingsCase{1, false, 1, 35.f, 6.f, 10.f, 0.005f, 20.f, 0.0015f},
                                           SettingsCase{2, false, 2, 30.f, 5.f, 8.f, 0.006f, 20.f, 0.0017f},
                                           SettingsCase{3, false, 3, 25.f, 4.5f, 5.f, 0.007f, 15.f, 0.002f},
                                           SettingsCase{4, false, 4, 10.f, 3.5f, 5.f, 0.008f, 15.f, 0.002f},
                                           SettingsCase{5, false, 4, 0.f, 3.5f, 5.f, 0.008f, 10.f, 0.002f},
                                           SettingsCase{6, false, 6, 0.f, 3.f, 5.f, 0.01f, 5.f, 0.0025f},
                                           SettingsCase{40, false, 6, 0.f, 3.f, 5.f, 0.01f, 5.f, 0.0025f},
                                           SettingsCase{1, true, 4, 0.f, 3.5f, 15.f, 0.02f, 33.f, 0.0035f},
                                           SettingsCase{6, true, 4, 0.f, 3.5f, 15.f, 0.02f, 33.f, 0.0035f}));

TEST(NightSettingsBelowOne, KeepEverySceneValueButTieThirstToHunger) {
    OfficeNight night(1);
    night.runtime.frame(0.f);
    CCTV& m = monitor();
    m.day = 0;
    m.gromdalTimeGo = 7.f;
    m.speedGolod = 0.03f;
    m.otravaTime = 9.f;
    // A second call by hand, after the start has applied night 1. It goes by the current day, or
    // night 1's delay of 35 would replace the 7 set above. Thirst becomes 0.03 / 1.5 = 0.02.
    m.applyNightSettings();
    EXPECT_EQ(m.day, 0);
    EXPECT_EQ(m.gromdalTimeGo, 7.f);
    EXPECT_EQ(m.otravaTime, 9.f);
    EXPECT_FLOAT_EQ(m.speedZhazh, 0.02f);
}

// A night with only the roaming enemy: Gena stays away, the music box holds, the bars
// fall as the night says (slowly enough for these tests).
class RoamingEnemy : public ::testing::Test {
  protected:
    explicit RoamingEnemy(int level = 1) : night(level) {
        // The monitor has to start before the music box's drain is zeroed, since its night
        // settings write that rate.
        night.runtime.frame(0.f);
        office::GenaEnemy::instance->object().setActive(false);
        office::TimerShkatulka::instance->speed_Stamina = 0.f;
    }
    office::HideControl& hide() { return night.get<office::HideControl>("HideButton"); }
    // Puts the enemy at the doors with a forward step from the last camera.
    void arriveAtTheDoors() {
        monitor().GromdalPosition(kCameras - 1);
        // By the odds tested below, only 3 draws in 1005 would not step forward.
        monitor().day = 1000;  // a forward step is all but certain
        monitor().MoveGromdalRandomly();
        ASSERT_EQ(monitor().gromdalPosition, kCameras);
    }
    OfficeNight night;
};

// Night 1 waits 35 s and then moves every 6 s. The checks at 34.9 and 35.1 s close in on the
// start, those at 40.9 and 41.1 s on the first move.
TEST_F(RoamingEnemy, StartsAtCameraZeroAfterItsDelayAndMovesOneIntervalLater) {
    night.runSeconds(34.9);
    EXPECT_FALSE(monitor().go);
    EXPECT_EQ(figuresShown(), 0);
    night.runSeconds(0.2);
    EXPECT_TRUE(monitor().go);
    EXPECT_EQ(monitor().gromdalPosition, 0);
    EXPECT_TRUE(monitor().cameras[0]->GromdalVisible());
    // Set after the start, so the first move goes forward instead of following night 1's odds.
    monitor().day = 1000;
    night.runSeconds(5.8);  // 40.9 s
    EXPECT_EQ(monitor().gromdalPosition, 0);
    night.runSeconds(0.2);
    EXPECT_EQ(monitor().gromdalPosition, 1) << "the first move, one six-second interval after the start";
    EXPECT_TRUE(monitor().cameras[1]->GromdalVisible());
    EXPECT_EQ(figuresShown(), 1);
}

TEST(RoamingEnemyPreset, AScenePresetStartsAtItsCameraAtOnce) {
    OfficeNight night(1);
    // Both fields must be set before the first frame, because the monitor reads them when it
    // starts.
    monitor().go = true;
    monitor().gromdalStart = 4;
    night.runtime.frame(0.f);
    EXPECT_EQ(monitor().gromdalPosition, 4);
    EXPECT_TRUE(monitor().cameras[4]->GromdalVisible());
}

TEST_F(RoamingEnemy, PlacingCorrectsPositionsOutsideTheHouse) {
    monitor().GromdalPosition(-3);
    EXPECT_EQ(monitor().gromdalPosition, 0);
    EXPECT_TRUE(monitor().cameras[0]->GromdalVisible());
    // The replacement camera is random, so it is drawn repeatedly. Each round also checks that the
    // figure from the round before was hidden.
    for (int i = 0; i < 20; ++i) {
        monitor().GromdalPosition(kCameras + 5);
        ASSERT_GE(monitor().gromdalPosition, 0);
        ASSERT_LT(monitor().gromdalPosition, kCameras) << "beyond the doors: a random camera";
        EXPECT_EQ(figuresShown(), 1);
    }
    // The doors are a valid position just past the last camera, so this one is not corrected.
    monitor().GromdalPosition(kCameras);
    EXPECT_EQ(figuresShown(), 0);
    const bool left = night.visible("GromdalAtLeftDoor"), right = night.visible("GromdalAtRightDoor");
    EXPECT_NE(left, right) << "one door figure";
    // Door index 0 is the left door and 1 the right, matching the figure shown.
    EXPECT_EQ(left ? 0 : 1, monitor().gromdalDoorIndex);
}

TEST_F(RoamingEnemy, AStepBackFromCameraZeroKeepsItThere) {
    monitor().GromdalPosition(0);
    monitor().day = -3;  // every draw is negative: always a step back
    // Hides the figure first, so that seeing it again proves the move placed the enemy anew and
    // did not merely leave it alone.
    monitor().cameras[0]->GromdalVisible(false);
    monitor().MoveGromdalRandomly();
    EXPECT_EQ(monitor().gromdalPosition, 0);
    EXPECT_TRUE(monitor().cameras[0]->GromdalVisible()) << "placed again at camera 0";
}

struct Odds {
    int day;
    double back, stay, forward;
};
class MoveOdds : public RoamingEnemy, public ::testing::WithParamInterface<Odds> {};

TEST_P(MoveOdds, FollowTheNightNumber) {
    const Odds o = GetParam();
    // With 6000 moves the standard error is at most about 0.0065, so a tolerance of 0.02 is some
    // three times that. The fixture's fixed seed makes the run repeatable.
    constexpr int kMoves = 6000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kMoves; ++i) {
        // Camera 4 has neighbours on both sides and is not next to the doors, so a move ends on 3,
        // 4 or 5; subtracting 3 gives the index for back, stay or forward.
        monitor().GromdalPosition(4);
        monitor().day = o.day;
        monitor().MoveGromdalRandomly();
        ++counts[static_cast<std::size_t>(monitor().gromdalPosition - 3)];
    }
    EXPECT_NEAR(counts[0] / double(kMoves), o.back, 0.02);
    EXPECT_NEAR(counts[1] / double(kMoves), o.stay, 0.02);
    EXPECT_NEAR(counts[2] / double(kMoves), o.forward, 0.02);
}
// The rows fit 2 chances back, 1 to stay and day + 2 forward, out of day + 5. Day 1 gives 2, 1 and
// 3 of 6; day 4 gives 2, 1 and 6 of 9; day 6 gives 2, 1 and 8 of 11.
INSTANTIATE_TEST_SUITE_P(Nights, MoveOdds,
                         ::testing::Values(Odds{1, 1 / 3., 1 / 6., 1 / 2.}, Odds{4, 2 / 9., 1 / 9., 2 / 3.},
                                           Odds{6, 2 / 11., 1 / 11., 8 / 11.}));

TEST_F(RoamingEnemy, AtTheDoorsItWaitsTheNightsTimeAndKillsAPlayerWhoIsNotHiding) {
    arriveAtTheDoors();
    EXPECT_TRUE(monitor().gromdalWaiting);
    // Shut doors change nothing: they are presentation.
    office::RoomControls::instance->OnLeftDoorClick();
    office::RoomControls::instance->OnRightDoorClick();
    const double arrived = night.now();
    ASSERT_TRUE(night.runUntil(dying, 11.0));
    const double waited = night.now() - arrived;
    // The wait is drawn between the two ends of idleDoorFrequency; 0.05 s allows for three frames
    // of rounding.
    EXPECT_GE(waited, monitor().idleDoorFrequency.minimum - 0.05);
    EXPECT_LE(waited, 10.05) << "night 1 waits at most 10 s";
    EXPECT_FALSE(monitor().allowAIMovement) << "the death stops the enemy";
    EXPECT_FALSE(night.visible("GromdalAtLeftDoor") || night.visible("GromdalAtRightDoor"));
}

TEST_F(RoamingEnemy, AHiddenPlayerSitsOutSevenSecondsOfHuntAndTheEnemyLeavesUnseen) {
    arriveAtTheDoors();
    // The player must be hidden before the wait at the doors runs out, or the visit kills instead
    // of starting the hunt.
    hide().press();
    ASSERT_TRUE(night.runUntil([] { return monitor().isHunt; }, 11.0));
    EXPECT_TRUE(night.visible("HuntScream"));
    EXPECT_FALSE(night.visible("GromdalAtLeftDoor") || night.visible("GromdalAtRightDoor"));
    // The hunt lasts 7 s; this check and the next fall at 6.9 and 7.1 s.
    night.runSeconds(6.9);
    EXPECT_TRUE(monitor().isHunt);
    night.runSeconds(0.2);
    EXPECT_FALSE(monitor().isHunt);
    EXPECT_FALSE(monitor().gromdalWaiting);
    EXPECT_FALSE(night.visible("HuntScream"));
    // The enemy leaves for one of cameras 3 to 5. Its position changes, but no figure is shown
    // there yet.
    EXPECT_GE(monitor().gromdalPosition, 3);
    EXPECT_LE(monitor().gromdalPosition, 5);
    EXPECT_EQ(figuresShown(), 0) << "unseen until its next move";
    EXPECT_FALSE(dying());
    hide().release();
    EXPECT_FALSE(dying()) << "after the hunt the player may come out";
}

TEST_F(RoamingEnemy, LeavingCoverDuringTheHuntKills) {
    arriveAtTheDoors();
    hide().press();
    ASSERT_TRUE(night.runUntil([] { return monitor().isHunt; }, 11.0));
    // Well inside the 7 s hunt, so the release that is harmless after it is fatal here.
    night.runSeconds(3.0);
    hide().release();
    EXPECT_TRUE(dying());
}

TEST_F(RoamingEnemy, TheHuntCheckCatchesAPlayerFoundOutOfCover) {
    arriveAtTheDoors();
    // Hides through the monitor itself rather than the button, so the button's release plays no
    // part in this test.
    monitor().changeHideGG(true);
    ASSERT_TRUE(night.runUntil([] { return monitor().isHunt; }, 11.0));
    // Called by hand while hidden, to show that the check spares a player in cover before the same
    // check kills.
    monitor().chekHunt();
    EXPECT_FALSE(dying());
    monitor().isHideGG = false;  // out of cover without the control's release
    monitor().chekHunt();
    EXPECT_TRUE(dying());
}

TEST_F(RoamingEnemy, StoppingTheMovementEndsTheLoopAndHidesTheDoorFigures) {
    monitor().GromdalPosition(kCameras);
    monitor().AllowAIMovement(false);
    EXPECT_FALSE(night.visible("GromdalAtLeftDoor") || night.visible("GromdalAtRightDoor"));
    monitor().GromdalPosition(2);
    // Sixty seconds outlast the 35 s delay and several 6 s intervals, so a loop still alive would
    // have moved the enemy. Placing by hand still works with the movement stopped.
    night.runSeconds(60.0);
    EXPECT_EQ(monitor().gromdalPosition, 2);
}

class FifthNight : public RoamingEnemy {
  protected:
    FifthNight() : RoamingEnemy(5) {}
};

TEST_F(FifthNight, StartsAtOnceWithTheOddsOfTheFourth) {
    // The fifth night runs with day 4 and so has the fourth night's odds; its start delay is 0
    // instead of 10 s, which is why 0.1 s is enough below.
    EXPECT_EQ(monitor().day, 4);
    night.runSeconds(0.1);
    EXPECT_TRUE(monitor().go);
    EXPECT_TRUE(monitor().cameras[0]->GromdalVisible());
}

}  // namespace
