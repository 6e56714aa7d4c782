// Every counter the game raises in the store stops at its top instead of overflowing: raised
// from one below the top it reaches the top, raised from the top it stays there (an overflow
// is undefined behaviour, which the sanitizer build aborts on). Each counter is raised by the
// component that raises it in the game, on a store that already holds the value.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string_view>

#include "meta/review_request.h"
#include "meta/rewarded_fonk.h"
#include "meta/saved_keys.h"
#include "meta_fixture.h"
#include "office_night/death_scream.h"
#include "office_night/pirozhok.h"
#include "office_night/save_manager.h"

namespace {

using meta_test::MetaFixture;

struct CounterCase {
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
    *out << c.key;
}

const CounterCase kCounters[] = {
    {meta::keys::save, meta::kLastLevel, [](MetaFixture& f) { loadWith<office::SaveManager>(f).nextLvl(); }},
    {meta::keys::deathCount, INT_MAX, [](MetaFixture& f) { loadWith<office::deathScream>(f).death(); }},
    {meta::keys::money, INT_MAX,
     [](MetaFixture& f) {
         auto& kitchen = loadWith<office::Pirozhok>(f);
         kitchen.bakeCount = office::Pirozhok::kBatchSize;
         kitchen.givePirogi();
     }},
    {meta::keys::otzy, INT_MAX, [](MetaFixture& f) { loadWith<meta::otzyv>(f).indadd(); }},
    {meta::keys::fonk, INT_MAX,
     [](MetaFixture& f) { loadWith<meta::rewardedFonk>(f).onRewardedVideoFinished(); }},
    {meta::keys::fonk1, INT_MAX,
     [](MetaFixture& f) { loadWith<meta::rewardedFonk>(f).onRewardedVideoFinished1(); }},
};

class StoredCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(StoredCounter, StopsAtItsTop) {
    const CounterCase& c = GetParam();
    for (const int stored : {c.top - 1, c.top}) {
        MetaFixture f;
        f.store().setInt(c.key, stored);
        c.raise(f);
        EXPECT_EQ(f.store().getInt(c.key, 0), c.top) << "raised from " << stored;
    }
}

INSTANTIATE_TEST_SUITE_P(Meta, StoredCounter, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(RaisedCount, AddsUpToTheTopFromAnyStoredNumber) {
    EXPECT_EQ(meta::saved::raisedCount(0), 1);
    EXPECT_EQ(meta::saved::raisedCount(-5, 3), -2);
    EXPECT_EQ(meta::saved::raisedCount(INT_MIN), INT_MIN + 1);
    EXPECT_EQ(meta::saved::raisedCount(INT_MAX - 2, 60), INT_MAX);
    EXPECT_EQ(meta::saved::raisedCount(8, 5, 10), 10);
}

}  // namespace
