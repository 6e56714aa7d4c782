// The balance lab: a small run gives one CSV line per night in row order, the same
// results on any number of threads, and an idle office night 1 that ends as the
// whole-night test's does.
#include "tools/balance/lab/balance_lab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "office_night/night_watch.h"
#include "tests/office_night/office_fixture.h"

namespace {

using players::PlayerModel;

// A file that cannot be opened gives an empty list, not an error, so callers have to check the
// number of lines.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(BalanceLab, WritesOneLinePerNightInRowOrderAndTheSameOnAnyNumberOfThreads) {
    // The level is global to the process, so it is raised for both runs and put back to Info
    // before the checks.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    // Two nights, two players and two seeds each, counted up from seedBase (5 and 6), make 2 * 2 *
    // 2 = 8 rows.
    balance::LabSettings s{.scene = 1,
                           .nightFrom = 1,
                           .nightTo = 2,
                           .players = {PlayerModel::Idle, PlayerModel::Sloppy},
                           .nights = 2,
                           .threads = 1,
                           .seedBase = 5};
    const auto one = balance::runLab(s);
    s.threads = 3;
    // Same settings except for the threads, so a difference between the files can come only from
    // how the work was shared out.
    const auto three = balance::runLab(s);
    engine::log::setMinimumLevel(engine::log::Level::Info);

    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "balance_lab_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(balance::writeCsv(dir / "one.csv", one));
    ASSERT_TRUE(balance::writeCsv(dir / "three.csv", three));
    const auto csv = lines(dir / "one.csv");
    EXPECT_EQ(lines(dir / "three.csv"), csv) << "threads change nothing";
    // One header and 8 rows. It also catches the case where neither file could be read, which the
    // comparison above would accept as two equal empty lists.
    ASSERT_EQ(csv.size(), 1u + 2 * 2 * 2);
    EXPECT_EQ(csv[0], "seed,scene,night,player,outcome,cause,end_seconds,power_or_energy_left,deaths");
    // Rows: night 1 idle, night 1 sloppy, night 2 idle, night 2 sloppy; seeds 5, 6 in each.
    const char* expected[] = {"5,1,1,idle,", "6,1,1,idle,", "5,1,1,sloppy,", "6,1,1,sloppy,",
                              "5,1,2,idle,", "6,1,2,idle,", "5,1,2,sloppy,", "6,1,2,sloppy,"};
    // Row i of the file is line i + 1 because of the header, while the results in memory have no
    // offset. Checking both against the same i ties the order of the results to the order of the
    // lines.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(csv[i + 1].rfind(expected[i], 0), 0u) << csv[i + 1];
        const auto& r = one[i].result;
        EXPECT_TRUE(r.outcome == "won" || r.outcome == "died") << r.outcome;
        EXPECT_EQ(r.deaths, r.outcome == "died" ? 1 : 0) << "a death is counted once, a win not at all";
        EXPECT_EQ(r.cause.empty(), r.outcome == "won");
        EXPECT_GE(r.powerLeft, 0.0);
        // The power left is a share of the full amount, not a count of units.
        EXPECT_LE(r.powerLeft, 1.0);
    }
    // Idle from night 2: Gena comes and nobody drives her off.
    EXPECT_EQ(one[4].result.cause, "gena");
    // Indexes 4 and 5 are the night 2 idle rows with seeds 5 and 6: the four rows of night 1 come
    // first.
    EXPECT_EQ(one[5].result.cause, "gena");
}

TEST(BalanceLab, AnIdleOfficeNightOneEndsAsTheWholeNightTestsDoes) {
    // The whole-night test's night 1 left alone (seed 7), watched frame by frame.
    office_test::OfficeNight night(1);
    office::NightWatch watch;
    // The 400 s limit only stops a night that would never end; it is twice the 200 s by which this
    // one must be over.
    while (night.inOffice() && night.now() < 400.0) {
        night.runtime.frame(office_test::OfficeNight::kDt);
        // Asked again because the frame just run may have left the office, and the watch must
        // observe only office frames.
        if (night.inOffice()) watch.observe(night.now());
    }
    // ASSERT, as the end time and cause compared below mean something only if the watched night
    // ended in a death.
    ASSERT_EQ(watch.outcome(), office::NightOutcome::Died);
    EXPECT_LE(watch.endedAt(), 200.1) << "by the hunger bar (empty at 200 s) at the latest";

    const players::NightResult lab =
        players::playNight({.scene = 1, .night = 1, .player = PlayerModel::Idle, .seed = 7});
    EXPECT_EQ(lab.outcome, "died");
    EXPECT_EQ(lab.cause, watch.cause());
    // The two runs may differ by one frame in when they notice the end, but not by more.
    EXPECT_NEAR(lab.endSeconds, watch.endedAt(), office_test::OfficeNight::kDt);
    // The lab's count is held against the one the watched night saved in its store, and then
    // against 1, so two equal but wrong counts fail as well.
    EXPECT_EQ(lab.deaths, meta::saved::deathCount(night.store()));
    EXPECT_EQ(lab.deaths, 1);
}


// The village and rooms nights in the lab: left alone they are lost at 6 AM, their
// scripted players win them, and the energy left is a share of the night's reserve.
struct OtherNight {
    // No night number here: the test leaves that setting at its default, as these scenes have
    // none.
    int scene;
    PlayerModel player;
    const char* outcome;
    const char* cause;
};
class BalanceLabNights : public ::testing::TestWithParam<OtherNight> {};

TEST_P(BalanceLabNights, EndAsTheirWholeNightTestsDo) {
    const OtherNight n = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    // The seed is the same for all four cases, so only the scene and the player decide between
    // "won" and "lost".
    const players::NightResult r = players::playNight({.scene = n.scene, .player = n.player, .seed = 3});
    engine::log::setMinimumLevel(engine::log::Level::Info);
    EXPECT_EQ(r.outcome, n.outcome);
    EXPECT_EQ(r.cause, n.cause);
    EXPECT_EQ(r.deaths, 0) << "only the office counts deaths";
    // Both bounds are strict: some energy must have been used, yet even a lost night must not end
    // with none left, because these nights are lost by the clock.
    EXPECT_GT(r.powerLeft, 0.0);
    EXPECT_LT(r.powerLeft, 1.0) << "the reserve drains through the night";
    // A loss comes when time runs out at 360 s, so a win has to come before that.
    if (r.outcome == std::string("lost"))
        EXPECT_NEAR(r.endSeconds, 360.0, 0.1) << "at 6 AM";
    else
        EXPECT_LT(r.endSeconds, 360.0);
}
// Each scene is played twice, once idle and once by the scripted player, so a night that cannot be
// lost or cannot be won fails one of its two cases.
INSTANTIATE_TEST_SUITE_P(VillageAndRooms, BalanceLabNights,
                         ::testing::Values(OtherNight{5, PlayerModel::Idle, "lost", "six_am"},
                                           OtherNight{5, PlayerModel::Rules, "won", ""},
                                           OtherNight{6, PlayerModel::Idle, "lost", "six_am"},
                                           OtherNight{6, PlayerModel::Rules, "won", ""}));

TEST(BalanceLab, TheVillageAndRoomsNightsHaveNoNightNumber) {
    EXPECT_TRUE(players::hasNightNumbers(1));
    EXPECT_TRUE(players::hasNightNumbers(2));
    // Playable and numbered are separate properties: scenes 5 and 6 have the first without the
    // second, so code must not take one for the other.
    for (int scene : {5, 6}) {
        EXPECT_TRUE(players::isPlayableNight(scene));
        EXPECT_FALSE(players::hasNightNumbers(scene));
    }
    EXPECT_FALSE(players::isPlayableNight(0)) << "the menu";
    EXPECT_FALSE(players::isPlayableNight(4)) << "the ending";
}

}  // namespace
