// Every counter the game raises in the store stops at its top instead of overflowing: raised
// from one below the top it reaches the top, raised from the top it stays there (an overflow
// is undefined behaviour, which the sanitizer build aborts on), and one stored past its top
// (the level, whose top is the last level) is left as it is. Reaching the top is said once a
// run. Each counter is raised by the component that raises it in the game, on a store that
// already holds the value.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "meta/review_request.h"
#include "meta/rewarded_fonk.h"
#include "meta/saved_keys.h"
#include "meta/shop_manager.h"
#include "meta_fixture.h"
#include "office_night/death_scream.h"
#include "office_night/pirozhok.h"
#include "office_night/save_manager.h"

namespace {

using meta_test::MetaFixture;

struct CounterCase {
    const char* name;
    std::string_view key;
    int top;
    // Builds the raising component into a scene and raises the counter once.
    std::function<void(MetaFixture&)> raise;
};

template <class T>
T& loadWith(MetaFixture& f) {
    T* made = nullptr;
    f.load([&](engine::Scene& s) { made = &s.createObject("under test").addComponent<T>(); });
    f.runtime.frame(0.f);  // its start step reads the store
    return *made;
}

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

const CounterCase kCounters[] = {
    {"save", meta::keys::save, meta::kLastLevel,
     [](MetaFixture& f) { loadWith<office::SaveManager>(f).nextLvl(); }},
    {"deathCount", meta::keys::deathCount, INT_MAX,
     [](MetaFixture& f) { loadWith<office::deathScream>(f).death(); }},
    {"moneyFromPies", meta::keys::money, INT_MAX,
     [](MetaFixture& f) {
         auto& kitchen = loadWith<office::Pirozhok>(f);
         kitchen.bakeCount = office::Pirozhok::kBatchSize;
         kitchen.givePirogi();
     }},
    {"moneyFromAVideo", meta::keys::money, INT_MAX,
     [](MetaFixture& f) { loadWith<meta::ShopManager>(f).addCoins(500); }},
    {"otzy", meta::keys::otzy, INT_MAX, [](MetaFixture& f) { loadWith<meta::otzyv>(f).indadd(); }},
    {"fonk", meta::keys::fonk, INT_MAX,
     [](MetaFixture& f) { loadWith<meta::rewardedFonk>(f).onRewardedVideoFinished(); }},
    {"fonk1", meta::keys::fonk1, INT_MAX,
     [](MetaFixture& f) { loadWith<meta::rewardedFonk>(f).onRewardedVideoFinished1(); }},
};

class StoredCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(StoredCounter, StopsAtItsTop) {
    const CounterCase& c = GetParam();
    for (const int stored : {c.top - 1, c.top, INT_MAX}) {
        MetaFixture f;
        f.store().setInt(c.key, stored);
        c.raise(f);
        EXPECT_EQ(f.store().getInt(c.key, 0), std::max(stored, c.top)) << "raised from " << stored;
    }
}

TEST_P(StoredCounter, SaysOnceARunThatItStandsAtItsTop) {
    const CounterCase& c = GetParam();
    MetaFixture f;
    f.store().setInt(c.key, c.top - 1);
    engine::log::Capture log;
    const std::string said =
        "stored count \"" + std::string(c.key) + "\" has reached its top (" + std::to_string(c.top);
    c.raise(f);
    EXPECT_TRUE(log.contains(said)) << log.text();
    c.raise(f);  // the next scene raises it again: nothing more is said
    EXPECT_EQ(log.text().find(said), log.text().rfind(said)) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Meta, StoredCounter, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaisedCount, AddsUpToTheTopFromAnyStoredNumber) {
    EXPECT_EQ(meta::saved::raisedCount(0), 1);
    EXPECT_EQ(meta::saved::raisedCount(-5, 3), -2);
    EXPECT_EQ(meta::saved::raisedCount(INT_MIN), INT_MIN + 1);
    EXPECT_EQ(meta::saved::raisedCount(INT_MAX - 2, 60), INT_MAX);
    EXPECT_EQ(meta::saved::raisedCount(8, 5, 10), 10);
    EXPECT_EQ(meta::saved::raisedCount(12, 5, 10), 12) << "a count past its top is left as it is";
}

}  // namespace
