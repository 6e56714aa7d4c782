// The window enemy Gena: her nights and timings, the roaming enemy's hold on her
// coming, the right light driving her off, her kill, and what stops it.
#include <gtest/gtest.h>

#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::GenaEnemy;
using office_test::OfficeNight;

namespace {

GenaEnemy& gena() {
    return *GenaEnemy::instance;
}
office::CCTV& monitor() {
    return *office::CCTV::instance;
}
bool dying() {
    return office::deathScream::instance->dying();
}

// Gena's night with every other threat held: the roaming enemy stays where it is put,
// the bars and the music box do not run down.
class Gena : public ::testing::Test {
  protected:
    // The zero-length frame lets the scene's start-up run before the fields below are overwritten,
    // and uses up none of the time the tests measure from.
    explicit Gena(int level = 2, scenes::OfficeSceneOptions options = {}, int custom = 1)
        : night(level, options, custom) {
        night.runtime.frame(0.f);
        monitor().allowAIMovement = false;
        monitor().speedGolod = monitor().speedZhazh = 0.f;
        office::TimerShkatulka::instance->speed_Stamina = 0.f;
    }
    // One press and enough time for its two hits, so 5 hits fall to 3 and then 1 over two presses.
    // The light takes 0.6 s of the night each time, which the tests must count against her stay.
    void shine() {
        night.get<office::DoorManager>("RightLightButton").pointerDown();
        night.runSeconds(0.6);
    }
    // The limit counts from the moment of the call, not from the start of the night. Returns false
    // if she has not come by then.
    bool arrives(double within) {
        return night.runUntil([] { return gena().genaWaiting; }, within);
    }
    OfficeNight night;
};

// Seconds for one night: wait is how long she stands at the window before she kills, start the
// earliest time she comes, and change the pause after she is driven off.
struct Timing {
    int night;
    float wait, start, change;
};
class GenaTimings : public ::testing::TestWithParam<Timing> {};

TEST_P(GenaTimings, FollowTheNight) {
    const Timing t = GetParam();
    OfficeNight night(t.night);
    night.runtime.frame(0.f);
    EXPECT_EQ(gena().night, t.night);
    EXPECT_EQ(gena().timeWaitWindow, t.wait);
    EXPECT_EQ(gena().genaStartTime, t.start);
    EXPECT_EQ(gena().genaChangeTime, t.change);
}
// Night 9 has the same timings as night 5, though the night field still reads 9.
INSTANTIATE_TEST_SUITE_P(Nights, GenaTimings,
                         ::testing::Values(Timing{2, 25.f, 70.f, 40.f}, Timing{3, 20.f, 45.f, 25.f},
                                           Timing{4, 15.f, 35.f, 25.f}, Timing{5, 15.f, 30.f, 20.f},
                                           Timing{9, 15.f, 30.f, 20.f}));

class FirstNight : public Gena {
  protected:
    FirstNight() : Gena(1) {}
};
TEST_F(FirstNight, SheNeverComes) {
    // Far beyond the 70 s at which she comes on night 2, so a late arrival would show.
    night.runSeconds(200.0);
    EXPECT_FALSE(gena().goGena);
    EXPECT_FALSE(night.visible("Gena"));
}

class CustomFirstNight : public Gena {
  protected:
    CustomFirstNight() : Gena(4, {.customNight = true}, 1) {}
};
TEST_F(CustomFirstNight, SheNeverComesEitherWhateverTheSavedLevel) {
    // The saved level is 4, the custom night 1. Had the saved level counted, she would have been
    // due at 35 s, well inside the 100 s run.
    EXPECT_EQ(gena().night, 1);
    night.runSeconds(100.0);
    EXPECT_FALSE(night.visible("Gena"));
}

TEST_F(Gena, OnNightTwoSheComesAfterSeventySecondsWithTheHint) {
    monitor().GromdalPosition(2);
    night.runSeconds(69.9);
    EXPECT_FALSE(gena().genaWaiting);
    ASSERT_TRUE(arrives(0.3));
    EXPECT_TRUE(night.visible("Gena"));
    EXPECT_TRUE(night.visible("GenaHint"));
}

TEST_F(Gena, TheRoamingEnemyNearTheDoorsHoldsHerBackUntilItLeaves) {
    // 31 + 44 is 75 s, so her 70 s have passed while the enemy stands at camera 7. She is then
    // eligible but not at the window.
    night.runSeconds(31.0);  // the enemy has started (at camera 0)
    monitor().GromdalPosition(7);
    EXPECT_FALSE(arrives(44.0));
    EXPECT_TRUE(gena().goGena) << "eligible since 70 s, but the enemy stands beyond camera 6";
    // Camera 3 alone would let her come, so here only gromdalWaiting holds her. Camera 6, set
    // below, is the last position that does not block her; no frame runs between clearing the flag
    // and that move.
    monitor().GromdalPosition(3);
    monitor().gromdalWaiting = true;  // as during a visit
    EXPECT_FALSE(arrives(5.0));
    monitor().gromdalWaiting = false;
    monitor().GromdalPosition(6);
    EXPECT_TRUE(arrives(0.12)) << "within a tenth of a second of the way being clear";
}

TEST_F(Gena, ThreeClicksOfTheRightLightDriveHerOffAndSheComesBackLater) {
    ASSERT_TRUE(arrives(71.0));
    const double came = night.now();
    shine();
    shine();
    EXPECT_EQ(gena().hpGena, 1);
    EXPECT_FALSE(night.visible("GenaHint")) << "a hit hides the hint";
    shine();  // its second hit finds her gone
    EXPECT_EQ(gena().hpGena, 0);
    EXPECT_FALSE(gena().genaWaiting);
    EXPECT_FALSE(night.visible("Gena"));
    // Runs up to a moment counted from her arrival, so the 1.8 s spent on the light do not shift
    // it. Her 25 s still run out after she has left, and that is when her hits return to 5.
    night.runSeconds(came + 25.1 - night.now());
    EXPECT_FALSE(dying());
    EXPECT_EQ(gena().hpGena, 5) << "her hits come back when her stay would have ended";
    // Driven off at about came + 1.7 s; she may come again 40 s later.
    night.runSeconds(came + 41.0 - night.now());
    EXPECT_FALSE(gena().genaWaiting);
    // Gone at 1.7 s plus a pause of 40 s gives 41.7 s, between the check at 41.0 s and the end of
    // this wait at 42.0 s.
    EXPECT_TRUE(arrives(1.0));
}

TEST_F(Gena, TwoClicksLeaveHerOneHitShortAndSheKillsWhenHerTimeRunsOut) {
    ASSERT_TRUE(arrives(71.0));
    const double came = night.now();
    shine();
    shine();
    // One hit left is enough for her to kill. The checks at 24.9 and 25.1 s close in on her stay
    // of 25 s.
    night.runSeconds(came + 24.9 - night.now());
    EXPECT_FALSE(dying());
    night.runSeconds(0.2);
    EXPECT_TRUE(dying());
    EXPECT_TRUE(office::deathScream::instance->gena);
    EXPECT_TRUE(night.visible("Jumpscare4"));
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
}

TEST_F(Gena, WithThePowerOutTheLightRefusesAndSheCannotBeDrivenOff) {
    ASSERT_TRUE(arrives(71.0));
    office::EnergyGG::instance->no_energy = true;
    // Three presses would drive her off with the power on. They take 1.8 s, so the 25 s after them
    // run past the end of her stay.
    for (int i = 0; i < 3; ++i) shine();
    EXPECT_EQ(gena().hpGena, 5);
    night.runSeconds(25.0);
    EXPECT_TRUE(dying());
}

TEST_F(Gena, After6AMHerTimeRunningOutDoesNothing) {
    ASSERT_TRUE(arrives(71.0));
    // Set once she is already at the window, so it is the end of her stay that has to look at
    // gameWinner, not her arrival.
    office::EnergyGG::instance->gameWinner = true;
    night.runSeconds(26.0);
    EXPECT_FALSE(dying());
}

TEST_F(Gena, AHitWhileSheIsAwayDoesNothing) {
    // The direct call goes round the light, so hpMinusGena() itself must ignore a hit while she is
    // away; the press then checks the same by way of the button.
    gena().hpMinusGena();
    shine();
    EXPECT_EQ(gena().hpGena, 5);
}

}  // namespace
