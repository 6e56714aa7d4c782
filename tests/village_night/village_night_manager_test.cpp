// The village night's clock, energy reserve and end: hours, the 3 AM interstitial, the
// drain, spending and restoring, the win and the loss.
#include "village_night/village_night_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/village_night/village_rig.h"

using village::VillageNightManager;
using village_test::VillageRig;

namespace {

// Wires one manager to its labels, fill image and end screens and counts the events it raises. The
// listeners capture this, so a Night has to stay where it was constructed: a copy's counters would
// stand still.
struct Night {
    VillageRig rig;
    VillageNightManager* manager = nullptr;
    int emptyEvents = 0, sixAM = 0, wins = 0;

    explicit Night(const std::function<void(VillageNightManager&)>& tune = {}) {
        rig.build([&](engine::Scene&) {
            rig.addInitDeal();
            auto& m = rig.make("Night").addComponent<VillageNightManager>();
            m.clockText = &rig.label("Clock");
            m.energyPercentText = &rig.label("Percent");
            m.energyFillImage = &rig.make("Fill").addComponent<engine::Image>();
            m.loseScreen = &rig.make("Lose");
            m.winScreen = &rig.make("Win");
            m.onEnergyEmpty.add([this] { ++emptyEvents; });
            m.onSixAM.add([this] { ++sixAM; });
            m.onWin.add([this] { ++wins; });
            // Tuning comes inside build(), so the values are in place when the night starts; a
            // tuned startingEnergy is then read back as the current energy and in the percent
            // label.
            if (tune) tune(m);
            manager = &m;
        });
    }
    float fill() { return rig.object("Fill").getComponent<engine::Image>()->fillAmount(); }
};

TEST(VillageNightManager, ANightRunsFromTwelveToSixAndIsLostThere) {
    // With the drain at zero the reserve stays full, so the loss at the end comes from the clock
    // alone.
    Night night([](VillageNightManager& m) { m.energyLossPerTickPercent = 0.f; });
    EXPECT_EQ(VillageNightManager::Instance(), night.manager);
    EXPECT_EQ(night.rig.text("Clock"), "12 AM");
    EXPECT_EQ(night.rig.text("Percent"), "100%");
    EXPECT_FALSE(night.rig.visible("Lose"));
    EXPECT_FALSE(night.rig.visible("Win"));

    struct Mark {
        double at;
        const char* clock;
        int interstitials;
    };
    double now = 0;
    // The marks are absolute times and each pass plays only the gap since the last one. An hour
    // lasts 60 s, and the marks sit 0.1 s, six frames, to one side of a change, so rounding to
    // whole frames can't push one across it.
    for (const Mark m : {Mark{59.9, "12 AM", 0}, Mark{60.1, "1 AM", 0}, Mark{179.9, "2 AM", 0},
                         Mark{180.1, "3 AM", 1}, Mark{239.9, "3 AM", 1}, Mark{359.9, "5 AM", 1}}) {
        night.rig.runSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(night.rig.text("Clock"), m.clock) << m.at << " s";
        EXPECT_EQ(night.rig.ads->interstitialsShown(), m.interstitials) << m.at << " s";
        EXPECT_FALSE(night.manager->HasEnded()) << m.at << " s";
    }
    // Six more frames bring the total to 21600, which is 360 s at 60 frames a second, the full
    // night.
    night.rig.runSeconds(0.1);
    EXPECT_TRUE(night.manager->HasEnded());
    EXPECT_FALSE(night.manager->HasWon());
    EXPECT_EQ(night.rig.text("Clock"), "6 AM");
    EXPECT_TRUE(night.rig.visible("Lose"));
    EXPECT_FALSE(night.rig.visible("Win"));
    EXPECT_EQ(night.rig.runtime.time().timeScale(), 0.f);
    EXPECT_FLOAT_EQ(night.manager->NightProgress(), 1.f);
    night.rig.runSeconds(5);
    EXPECT_EQ(night.sixAM, 1);
    EXPECT_EQ(night.rig.ads->interstitialsShown(), 1);
}

TEST(VillageNightManager, TheClockHoldsStillWhileTimeIsStopped) {
    Night night;
    night.rig.runtime.time().setTimeScale(0.f);
    night.rig.runSeconds(400);
    EXPECT_EQ(night.rig.text("Clock"), "12 AM");
    EXPECT_FALSE(night.manager->HasEnded());
    EXPECT_EQ(night.manager->CurrentEnergy(), 100.f);
}

TEST(VillageNightManager, ALongFramePaysEveryDrainTickItCovers) {
    Night night;
    // Lets the 12 s frame through whole instead of cut to the runtime's limit.
    night.rig.runtime.time().setMaximumDeltaTime(100.f);
    // A tick takes 0.5 every 5 s: 12 s pays two of them, 100 to 99, and leaves 2 s on the timer.
    // The next 2.9 s make 4.9, and 0.2 more make 5.1, which pays the third.
    night.rig.runtime.frame(12.f);
    EXPECT_FLOAT_EQ(night.manager->CurrentEnergy(), 99.f);
    night.rig.runtime.frame(2.9f);  // 4.9 s on the drain timer: no tick
    EXPECT_FLOAT_EQ(night.manager->CurrentEnergy(), 99.f);
    night.rig.runtime.frame(0.2f);
    EXPECT_FLOAT_EQ(night.manager->CurrentEnergy(), 98.5f);
}

// One call on a fresh night: emptyEvents counts what that call alone raises, and expected is the
// reserve after it. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct SpendCase {
    const char* name;
    float start;
    bool restore;
    float percent;
    float expected;
    int emptyEvents;
};
class Spending : public ::testing::TestWithParam<SpendCase> {};

TEST_P(Spending, ChangesTheReserveWithinItsBounds) {
    const SpendCase c = GetParam();
    Night night([&](VillageNightManager& m) { m.startingEnergy = c.start; });
    // Taken after the night is built, so an event raised during the start doesn't count towards
    // the call.
    const int before = night.emptyEvents;
    if (c.restore)
        night.manager->RestoreEnergyPercent(c.percent);
    else
        night.manager->ConsumeEnergyPercent(c.percent);
    EXPECT_FLOAT_EQ(night.manager->CurrentEnergy(), c.expected);
    EXPECT_EQ(night.emptyEvents - before, c.emptyEvents);
    // With the default maximum of 100 a percent equals one unit of energy, and the fill is the
    // same reserve as a fraction: 70 left shows as 0.7.
    EXPECT_FLOAT_EQ(night.fill(), c.expected / 100.f);
}
INSTANTIATE_TEST_SUITE_P(Cases, Spending,
                         ::testing::Values(SpendCase{"zero", 100, false, 0, 100, 0},
                                           SpendCase{"negative", 100, false, -5, 100, 0},
                                           SpendCase{"some", 100, false, 30, 70, 0},
                                           SpendCase{"past_empty", 100, false, 150, 0, 1},
                                           SpendCase{"restore_capped", 95, true, 10, 100, 0},
                                           SpendCase{"restore", 50, true, 10, 60, 0},
                                           SpendCase{"restore_negative", 50, true, -10, 50, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VillageNightManager, EmptyIsAnnouncedOncePerEmptyingAndReArmedByARestore) {
    Night night;
    night.manager->ConsumeEnergyPercent(150);
    night.manager->ConsumeEnergyPercent(10);
    EXPECT_EQ(night.manager->CurrentEnergy(), 0.f);
    EXPECT_EQ(night.emptyEvents, 1);
    EXPECT_FALSE(night.manager->HasEnded()) << "an empty reserve does not end the night";
    night.manager->RestoreEnergyPercent(10);
    EXPECT_FLOAT_EQ(night.manager->CurrentEnergy(), 10.f);
    // 10 is left and 20 is asked, so the reserve stops at zero again; the restore before it is
    // what allows a second event.
    night.manager->ConsumeEnergyPercent(20);
    EXPECT_EQ(night.emptyEvents, 2);
}

TEST(VillageNightManager, ARandomSpendDrawsWithinTheOrderedBoundsAndNeverBelowZero) {
    Night night;
    for (int i = 0; i < 20; ++i) {
        const float before = night.manager->CurrentEnergy();
        // The bounds come in reversed, 8 before 3, and the manager has to put them in order.
        const float p = night.manager->ConsumeRandomEnergyPercent(8, 3);
        EXPECT_GE(p, 3.f);
        EXPECT_LE(p, 8.f);
        // The return value is the draw, not the amount taken: with 2 left and a draw of 5 the
        // reserve falls by 2.
        EXPECT_NEAR(before - night.manager->CurrentEnergy(), std::min(before, p), 1e-4f);
    }
    const float before = night.manager->CurrentEnergy();
    EXPECT_EQ(night.manager->ConsumeRandomEnergyPercent(-5, -2), 0.f);
    EXPECT_EQ(night.manager->CurrentEnergy(), before);
}

TEST(VillageNightManager, ThePercentShowsAnyRemainderAsAtLeastOne) {
    // Rounded to the nearest, 0.4 would show as 0% and look empty, so it has to show 1%.
    for (const auto& [energy, shown] : {std::pair{0.4f, "1%"}, {0.f, "0%"}, {70.f, "70%"}, {99.5f, "100%"}}) {
        Night night([&](VillageNightManager& m) { m.startingEnergy = energy; });
        EXPECT_EQ(night.rig.text("Percent"), shown) << energy;
    }
}

TEST(VillageNightManager, TheFirstEndingWinsAndTheOtherIsIgnored) {
    Night won;
    won.manager->WinGame();
    won.manager->WinGame();
    EXPECT_TRUE(won.manager->HasWon());
    EXPECT_TRUE(won.rig.visible("Win"));
    EXPECT_EQ(won.rig.runtime.time().timeScale(), 0.f);
    // Winning stopped time. It is set running again so that the 400 s would pass 6 AM, which must
    // then bring neither the lose screen nor a 6 AM event.
    won.rig.runtime.time().setTimeScale(1.f);
    won.rig.runSeconds(400);
    EXPECT_TRUE(won.manager->HasWon());
    EXPECT_FALSE(won.rig.visible("Lose"));
    EXPECT_EQ(won.wins, 1);
    EXPECT_EQ(won.sixAM, 0);
    won.manager->ConsumeEnergyPercent(50);
    won.manager->RestoreEnergyPercent(50);
    EXPECT_EQ(won.manager->CurrentEnergy(), 100.f) << "an ended night ignores spending and restoring";

    // A night of six seconds makes an hour one second, so 6.1 s is just past the loss and the win
    // comes too late.
    Night lost([](VillageNightManager& m) { m.nightDuration = 6; });
    lost.rig.runSeconds(6.1);
    lost.manager->WinGame();
    EXPECT_FALSE(lost.manager->HasWon());
    EXPECT_EQ(lost.wins, 0);
}

TEST(VillageNightManager, ResetStartsTheNightOverWithTimeRunning) {
    Night night([](VillageNightManager& m) { m.nightDuration = 6; });
    night.rig.runSeconds(6.1);
    ASSERT_TRUE(night.manager->HasEnded());
    ASSERT_EQ(night.rig.ads->interstitialsShown(), 1);
    night.manager->ResetNight();
    EXPECT_FALSE(night.manager->HasEnded());
    EXPECT_EQ(night.rig.text("Clock"), "12 AM");
    EXPECT_FALSE(night.rig.visible("Lose"));
    EXPECT_EQ(night.rig.runtime.time().timeScale(), 1.f);
    // 3 AM is halfway, 3 s into a night of 6. The ad network's count runs on across the reset, so
    // two means one request per night.
    night.rig.runSeconds(3.1);
    EXPECT_EQ(night.rig.ads->interstitialsShown(), 2) << "the 3 AM request is re-armed for the new night";
}

TEST(VillageNightManager, OutOfRangeTuningIsClampedWithOneLineEach) {
    // The capture has to exist before the night, because the clamping and its log lines come while
    // the scene is built.
    engine::log::Capture log;
    Night night([](VillageNightManager& m) {
        m.nightDuration = 0.f;
        m.maximumEnergy = 0.f;
        // 5 lies above the maximum only once that is clamped to 1, so the starting energy has to
        // be checked after the maximum.
        m.startingEnergy = 5.f;
        m.energyDrainInterval = 0.f;
        m.energyLossPerTickPercent = -1.f;
    });
    EXPECT_EQ(night.manager->nightDuration, 1.f);
    EXPECT_EQ(night.manager->maximumEnergy, 1.f);
    EXPECT_EQ(night.manager->startingEnergy, 1.f);
    EXPECT_EQ(night.manager->energyDrainInterval, 0.05f);
    EXPECT_EQ(night.manager->energyLossPerTickPercent, 0.f);
    EXPECT_EQ(log.lineCount(), 5) << log.text();
    EXPECT_TRUE(log.contains("nightDuration"));
}

TEST(VillageNightManager, WithoutReferencesTheNightStillRunsAndEnds) {
    VillageRig rig;
    VillageNightManager* m = nullptr;
    // No label, screen or image is set, so the manager has to allow for null wherever the night
    // uses one.
    rig.build([&](engine::Scene& s) { m = &s.createObject("Night").addComponent<VillageNightManager>(); });
    rig.runSeconds(361);
    EXPECT_TRUE(m->HasEnded());
    EXPECT_EQ(rig.ads->interstitialsShown(), 0) << "no InitDeal, no interstitial";
}

}  // namespace
