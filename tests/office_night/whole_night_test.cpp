// Whole office nights on the fixed-step harness with a fixed seed: a player who does
// nothing meets the end the night's settings give; a player who follows the rules
// reaches 6 AM and the next level is stored.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "tests/office_night/office_fixture.h"
#include "tests/office_night/scripted_player.h"

using office_test::OfficeNight;

namespace {

// Runs until the office scene is left or the time is up; returns seconds run.
double runNight(OfficeNight& night, double limitSeconds, office_test::ScriptedPlayer* player = nullptr) {
    const int frames = static_cast<int>(limitSeconds / OfficeNight::kDt);
    int i = 0;
    for (; i < frames && night.inOffice(); ++i) {
        if (player) player->step();
        night.runtime.frame(OfficeNight::kDt);
    }
    return i * static_cast<double>(OfficeNight::kDt);
}

TEST(WholeNight, NightOneLeftAloneReachesSixBeforeTheEnemyArrives) {
    OfficeNight night(1, {.secondsPerHour = 15.f});
    const double seconds = runNight(night, 200.0);
    EXPECT_NEAR(seconds, 100.2, 0.5) << "won just after 90 s, the menu ten seconds later";
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(meta::saved::level(night.store()), 2);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0);
}

TEST(WholeNight, NightThreeLeftAloneIsKilledByGenaAtTheWindow) {
    OfficeNight night(3, {.secondsPerHour = 15.f});
    // Gena may come at 45 s (the roaming enemy is far from the doors then) and kills 20 s later.
    night.runSeconds(64.9);
    ASSERT_NE(office::deathScream::instance, nullptr);
    EXPECT_TRUE(office::GenaEnemy::instance->genaWaiting);
    EXPECT_FALSE(office::deathScream::instance->dying());
    night.runSeconds(0.3);
    EXPECT_TRUE(office::deathScream::instance->dying());
    EXPECT_TRUE(night.visible("Jumpscare4"));
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    runNight(night, 20.0);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(meta::saved::level(night.store()), 3) << "a death stores no level";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1) << "counted once";
}

TEST(WholeNight, ASixMinuteFirstNightLeftAloneEndsInOneCountedDeath) {
    OfficeNight night(1);  // the shipped night: an hour a minute
    runNight(night, 360.0);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0) << "the bars run out long before 6 AM";
    EXPECT_EQ(meta::saved::level(night.store()), 1);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
}

class RuleFollower : public ::testing::TestWithParam<int> {};

TEST_P(RuleFollower, ReachesSixAndStoresTheNextLevel) {
    const int level = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    OfficeNight night(level);  // the shipped six-minute night
    office_test::ScriptedPlayer player(night.runtime.scene());
    int visits = 0, genaVisits = 0;
    bool wasWaiting = false, genaWas = false;
    const int frames = static_cast<int>(361.0 / OfficeNight::kDt);
    for (int i = 0; i < frames && night.inOffice() && !office::EnergyGG::instance->winGame; ++i) {
        player.step();
        night.runtime.frame(OfficeNight::kDt);
        if (!night.inOffice()) break;
        const bool waiting = office::CCTV::instance->gromdalWaiting;
        const bool gena = office::GenaEnemy::instance->genaWaiting;
        visits += waiting && !wasWaiting;
        genaVisits += gena && !genaWas;
        wasWaiting = waiting;
        genaWas = gena;
    }
    engine::log::setMinimumLevel(engine::log::Level::Info);
    ASSERT_TRUE(night.inOffice()) << "the player died on night " << level;
    EXPECT_TRUE(office::EnergyGG::instance->winGame);
    EXPECT_EQ(meta::saved::level(night.store()), level + 1);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0);
    EXPECT_GT(office::EnergyGG::instance->power, 0);
    EXPECT_GT(visits, 0) << "the enemy reached the doors at least once";
    if (level >= 2) {
        EXPECT_GT(genaVisits, 0) << "Gena came to the window";
    }
    runNight(night, 11.0);
    EXPECT_EQ(night.runtime.activeSceneIndex(), level == 5 ? 4 : 0);
}
INSTANTIATE_TEST_SUITE_P(Nights, RuleFollower, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
