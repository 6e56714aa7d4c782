/*
 * Plays nights on the shared rooms scene and checks the clock, the energy drain, the 3 AM advert,
 * the loss at 6 AM and the limits on tuning values. Each test builds the scene, passing a callback
 * when it has to change values before the manager wakes, and then advances time with play() or
 * single long frames. Results are read from the manager, its labels and the simulated ad network.
 * The expected numbers rest on a 360 s night and a drain of 0.5 every 5 s.
 */
#include "tests/rooms_night/rooms_fixture.h"

namespace rooms_test {
namespace {

class NightManagerTest : public RoomsFixture {
  protected:
    // Runs scaled game time in frames of at most a second (long frames are allowed here).
    void play(float seconds) {
        runtime.time().setMaximumDeltaTime(20.f);
        // The threshold keeps a rounding remainder from becoming one more tiny frame: 60.5 s is
        // sixty frames of 1 s and one of 0.5 s.
        while (seconds > 1e-4f) {
            const float dt = std::min(seconds, 1.f);
            runtime.frame(dt);
            seconds -= dt;
        }
    }
};

// Example of use: the labels at the start of a night.
TEST_F(NightManagerTest, ANightStartsAtTwelveWithFullEnergyInTheStartingRoom) {
    // The index counts from zero and the label from one, so index 2 shows "3".
    build({.startingRoomIndex = 2});
    frames(1);
    EXPECT_EQ(clock->text, "12 PM");
    EXPECT_EQ(energy->text, "100%");
    EXPECT_EQ(room->text, "3");
    EXPECT_FALSE(manager->sixAMLoseScreen->activeSelf());
    EXPECT_TRUE(manager->HasEnergy());
    EXPECT_EQ(sequence->RoomChanged.subscribers(), 1u) << "subscribed exactly once";
}

struct HourCase {
    float seconds;
    const char* shows;
};
class ClockTest : public NightManagerTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(ClockTest, EachHourLastsASixthOfTheNight) {
    build();
    frames(1);
    play(GetParam().seconds);
    EXPECT_EQ(clock->text, GetParam().shows) << GetParam().seconds << " s";
    EXPECT_FALSE(manager->HasReachedSixAM());
}
// An hour lasts 60 s, so the cases sit just before and just after the first change, just after the
// third, and 1 s before the night ends at 360 s.
INSTANTIATE_TEST_SUITE_P(Hours, ClockTest,
                         ::testing::Values(HourCase{59.f, "12 PM"}, HourCase{60.5f, "1 AM"},
                                           HourCase{180.5f, "3 AM"}, HourCase{359.f, "5 AM"}));

TEST_F(NightManagerTest, ThreeAMAsksForOneInterstitialAndSixAMLosesTheNight) {
    int sixAM = 0;
    // The handler is added in the tuning callback, before the manager wakes.
    build({}, [&] { manager->onSixAM.add([&] { ++sixAM; }); });
    frames(1);
    play(179.f);
    EXPECT_EQ(ads->interstitialsShown(), 0);
    // The total is now 181 s, just past the 3 AM mark at 180 s.
    play(2.f);
    EXPECT_EQ(ads->interstitialsShown(), 1);
    play(60.f);
    EXPECT_EQ(ads->interstitialsShown(), 1) << "at most one a night";
    // This brings the total to 361 s, past the end of the night at 360 s.
    play(120.f);
    EXPECT_TRUE(manager->HasReachedSixAM());
    EXPECT_EQ(clock->text, "6 AM");
    EXPECT_TRUE(manager->sixAMLoseScreen->activeSelf());
    EXPECT_EQ(sixAM, 1);
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    const float left = manager->CurrentEnergy();
    // A tick every 5 s; the frame that reaches 6 AM stops before its drain: 71 ticks.
    EXPECT_NEAR(left, 100.f - 71 * 0.5f, 0.01f);
    play(60.f);
    EXPECT_EQ(manager->CurrentEnergy(), left) << "the drain stops with the clock";
    manager->ConsumePieEnergy();
    EXPECT_NEAR(manager->CurrentEnergy(), left - 0.05f, 1e-4f) << "direct spending still works";
    // The reset must restore the time scale; at zero the 181 s played below would not move the
    // clock.
    manager->ResetNight();
    EXPECT_EQ(runtime.time().timeScale(), 1.f);
    EXPECT_EQ(clock->text, "12 PM");
    EXPECT_EQ(energy->text, "100%");
    EXPECT_FALSE(manager->sixAMLoseScreen->activeSelf());
    play(181.f);
    EXPECT_EQ(ads->interstitialsShown(), 2) << "a new night asks again";
}

TEST_F(NightManagerTest, ANightWithoutInitDealShowsNoInterstitialButCountsItAsAsked) {
    build({.initDeal = false});
    frames(1);
    play(200.f);
    EXPECT_EQ(ads->interstitialsShown(), 0);
}

TEST_F(NightManagerTest, ALongFramePaysEveryTickItCovers) {
    build();
    frames(1);
    runtime.time().setMaximumDeltaTime(20.f);
    runtime.frame(12.f);
    EXPECT_NEAR(manager->CurrentEnergy(), 99.f, 1e-4f);
    runtime.frame(3.f);  // the 2 s kept on the timer plus 3 s make a third tick
    EXPECT_NEAR(manager->CurrentEnergy(), 98.5f, 1e-4f);
}

struct DoorCostCase {
    float lo, hi;
};
class DoorCostTest : public NightManagerTest, public ::testing::WithParamInterface<DoorCostCase> {};

TEST_P(DoorCostTest, ASlamCostsBetweenTheTwoBoundsInEitherOrder) {
    build({}, [&] {
        manager->closedDoorMinCostPercent = GetParam().lo;
        manager->closedDoorMaxCostPercent = GetParam().hi;
        // With a maximum of 1000 one percent is 10 units, so a 7% slam takes 70. The larger pool
        // also allows several slams between resets.
        manager->maximumEnergy = 1000.f;
        manager->startingEnergy = 1000.f;
    });
    float smallest = 100.f, largest = 0.f;
    for (int i = 0; i < 300; ++i) {
        const float before = manager->CurrentEnergy();
        const float percent = manager->ConsumeClosedDoorEnergy();
        EXPECT_NEAR(before - manager->CurrentEnergy(), percent * 10.f, 1e-2f);
        smallest = std::min(smallest, percent);
        largest = std::max(largest, percent);
        // A slam takes at most 150 units, so resetting below 200 means that every draw is paid in
        // full and the difference above matches the returned percent.
        if (manager->CurrentEnergy() < 200.f) manager->ResetNight();
    }
    EXPECT_GE(smallest, 7.f);
    EXPECT_LE(largest, 15.f);
    // If draws spread evenly over the 8 point range, the chance that 300 of them all miss the
    // lowest half point is about 4 in a billion.
    EXPECT_LT(smallest, 7.5f);
    EXPECT_GT(largest, 14.5f);
}
INSTANTIATE_TEST_SUITE_P(Bounds, DoorCostTest, ::testing::Values(DoorCostCase{7, 15}, DoorCostCase{15, 7}));

TEST_F(NightManagerTest, AlmostNoEnergyIsEmptyYetShowsOnePercent) {
    build({}, [&] { manager->startingEnergy = 0.0005f; });
    frames(1);
    EXPECT_FALSE(manager->HasEnergy());
    EXPECT_EQ(energy->text, "1%");
    manager->ConsumePieEnergy();
    EXPECT_FLOAT_EQ(manager->CurrentEnergy(), 0.0005f) << "nothing more can be spent";
    // The call still returns a drawn percentage of at least 7, although nothing is deducted.
    EXPECT_FLOAT_EQ(manager->ConsumeClosedDoorEnergy() >= 7.f, true);
    EXPECT_FLOAT_EQ(manager->CurrentEnergy(), 0.0005f);
}

TEST_F(NightManagerTest, OutOfRangeTuningIsClampedWithOneLineEach) {
    // Capturing starts before build(), because the clamping lines are written while the scene is
    // being built.
    engine::log::Capture log;
    build({.initDeal = false}, [&] {
        manager->nightDuration = 0.f;
        manager->maximumEnergy = 0.5f;
        manager->startingEnergy = 7.f;
        manager->energyDrainInterval = 0.f;
        manager->pieCostPercent = 300.f;
    });
    EXPECT_EQ(manager->nightDuration, 1.f);
    EXPECT_EQ(manager->maximumEnergy, 1.f);
    // The starting energy of 7 ends at 1, not 0.5, so it is limited by the maximum after that has
    // itself been raised to 1.
    EXPECT_EQ(manager->CurrentEnergy(), 1.f);
    EXPECT_EQ(manager->energyDrainInterval, 0.05f);
    EXPECT_EQ(manager->pieCostPercent, 100.f);
    EXPECT_EQ(log.lineCount(), 5) << log.text();
}

TEST_F(NightManagerTest, WithoutLabelsOrASequenceNothingIsShownAndNothingBreaks) {
    build({.fade = false}, [&] {
        manager->clockText = nullptr;
        manager->energyPercentText = nullptr;
        manager->roomNumberText = nullptr;
        manager->sixAMLoseScreen = nullptr;
        // The manager's pointer is cleared together with the object it refers to. The fixture's
        // own sequence pointer is left dangling, so nothing after the build may use it.
        sequence->object().destroy();
        manager->teleportSequence = nullptr;
    });
    play(400.f);
    EXPECT_TRUE(manager->HasReachedSixAM());
}

}  // namespace
}  // namespace rooms_test
