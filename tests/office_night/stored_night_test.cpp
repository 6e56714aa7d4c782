// A stored night number or level outside its range: read as the nearest valid one with
// a log line, never a crash or a lookup outside a table.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/power_drain.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office_test::OfficeNight;

namespace {

struct Stored {
    int level;
    bool custom;
    int customNight;
    int shown;      // the night label: the night as read
    int playedAs;   // the night number the office plays by (the night table's)
    int genaNight;  // the night Gena reads
    float drain;    // the scene's power rate for that night
};
class StoredNight : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredNight, OutsideItsRangeIsReadAsTheNearestNightWithALogLine) {
    const Stored s = GetParam();
    engine::log::Capture log;
    OfficeNight night(s.level, {.customNight = s.custom}, s.customNight);
    night.runtime.frame(0.f);
    EXPECT_EQ(office::CCTV::instance->day, s.playedAs);
    EXPECT_EQ(office::GenaEnemy::instance->night, s.genaNight);
    EXPECT_EQ(night.get<office::PowerDrain>("NightSystems").drainPerHour, s.drain);
    EXPECT_EQ(night.get<engine::Text>("DayLabel").text, std::to_string(s.shown));
    EXPECT_TRUE(log.contains("night") || log.contains("level")) << log.text();
    night.runSeconds(5.0);
    EXPECT_TRUE(night.inOffice());
}
INSTANTIATE_TEST_SUITE_P(Values, StoredNight,
                         ::testing::Values(Stored{-3, false, 1, 1, 1, 1, 8.f},
                                           Stored{0, false, 1, 1, 1, 1, 8.f},
                                           Stored{std::numeric_limits<int>::max(), false, 1, meta::kLastLevel,
                                                  6, meta::kLastLevel, 13.f},
                                           Stored{std::numeric_limits<int>::min(), false, 1, 1, 1, 1, 8.f},
                                           Stored{1, true, 9, 6, 6, 6, 13.f},
                                           Stored{1, true, -2, 1, 1, 1, 8.f}));

// A level read clamped wins as the night it was played as: the next valid level is
// stored, so the menu's Continue goes on from there. One stored past the last level has
// saturated and is left as it is.
struct StoredWin {
    int level;
    int storedAfter;
};
class StoredNightWin : public ::testing::TestWithParam<StoredWin> {};

TEST_P(StoredNightWin, StoresTheLevelAfterTheNightPlayed) {
    OfficeNight night(GetParam().level, {.secondsPerHour = 15.f});
    night.holdOffThreats();
    night.runSeconds(90.5);
    ASSERT_TRUE(office::EnergyGG::instance->winGame);
    EXPECT_EQ(night.store().getInt("save", 0), GetParam().storedAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Values, StoredNightWin,
    ::testing::Values(StoredWin{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                      StoredWin{-5, 2}, StoredWin{0, 2}, StoredWin{std::numeric_limits<int>::min(), 2}));

}  // namespace
