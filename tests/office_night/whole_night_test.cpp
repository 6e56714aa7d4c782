// Whole office nights on the fixed-step harness with a fixed seed: a player who does
// nothing meets the end the night's settings give; a player who follows the rules
// reaches 6 AM and the next level is stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "tests/office_night/office_fixture.h"
#include "tools/players/office_rules_player.h"

using office_test::OfficeNight;

namespace {

// Runs until the office scene is left or the time is up; returns seconds run.
double runNight(OfficeNight& night, double limitSeconds, players::OfficeRulesPlayer* player = nullptr) {
    const int frames = static_cast<int>(limitSeconds / OfficeNight::kDt);
    int i = 0;
    for (; i < frames && night.inOffice(); ++i) {
        if (player) player->step();
        night.runtime.frame(OfficeNight::kDt);
    }
    return i * static_cast<double>(OfficeNight::kDt);
}

TEST(WholeNight, AtTheClocksDefaultHourANightOneLeftAloneReachesSixBeforeAnyThreat) {
    // 15 s an hour: 6 AM at 90 s, before the bars (200 s) and the music box (211 s) run
    // out, and before the roaming enemy, off at 35 s, walks its nine cameras.
    OfficeNight night(1, {.secondsPerHour = 15.f});
    const double seconds = runNight(night, 200.0);
    EXPECT_NEAR(seconds, 100.2, 0.5) << "won just after 90 s, the menu ten seconds later";
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(meta::saved::level(night.store()), 2);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0);
}

// The shipped six-minute nights left alone. From night 2 Gena kills at her first
// arrival plus her stay, unless the roaming enemy gets in first; on night 1 (no Gena)
// the roaming enemy or the hunger bar, at 200 s, ends it. The fixed seed decides which
// of a night's threats comes first; the test checks the death is that threat's.
struct LeftAlone {
    int night;
    double genaKillsAt;  // her first arrival plus her stay; 0: she does not come
    bool genaFirst;      // with the fixed seed
};
class LeftAloneNight : public ::testing::TestWithParam<LeftAlone> {};

TEST_P(LeftAloneNight, EndsInTheDeathItsSettingsGiveCountedOnce) {
    const LeftAlone c = GetParam();
    OfficeNight night(c.night);
    ASSERT_TRUE(night.runUntil([] { return office::deathScream::instance->dying(); }, 360.0));
    const double diedAt = night.now();
    office::CCTV& m = *office::CCTV::instance;
    if (c.genaFirst) {
        EXPECT_NEAR(diedAt, c.genaKillsAt, 0.2);
        EXPECT_TRUE(night.visible("Jumpscare4"));
    } else {
        const double hungerEmpty = 1.0 / m.speedGolod;
        EXPECT_LE(diedAt, hungerEmpty + 0.1);
        if (c.genaKillsAt > 0) {
            EXPECT_LT(diedAt, c.genaKillsAt);
        }
        EXPECT_TRUE(m.gromdalWaiting || m.golod_bar->fillAmount() == 0.f) << "the visit or the empty bar";
        EXPECT_TRUE(night.visible("Jumpscare" + std::to_string(office::deathScream::instance->x)));
    }
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    night.runSeconds(12.9);
    EXPECT_TRUE(night.inOffice());
    night.runSeconds(0.2);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0) << "the menu 13 s after the death";
    EXPECT_EQ(meta::saved::level(night.store()), c.night) << "a death stores no level";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1) << "counted once";
}
INSTANTIATE_TEST_SUITE_P(Shipped, LeftAloneNight,
                         ::testing::Values(LeftAlone{1, 0.0, false}, LeftAlone{2, 95.0, true},
                                           LeftAlone{3, 65.0, true}, LeftAlone{4, 50.0, true},
                                           LeftAlone{5, 45.0, true}, LeftAlone{6, 45.0, false}));

class RuleFollower : public ::testing::TestWithParam<std::tuple<int, std::uint64_t>> {};

TEST_P(RuleFollower, ReachesSixAndStoresTheNextLevel) {
    const auto [level, seed] = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    OfficeNight night(level, {}, 1, seed);  // the shipped six-minute night
    players::OfficeRulesPlayer player(night.runtime.scene());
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
// Seeds 1 and 12 are nights on which a player who missed the music box's hidden panel
// on reopening died; 7 is the harness's default.
INSTANTIATE_TEST_SUITE_P(Nights, RuleFollower,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5),
                                            ::testing::Values(std::uint64_t{7}, std::uint64_t{1},
                                                              std::uint64_t{12})));

}  // namespace
