// Each scene's own generator, seeded as it loads, and one game per thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace {

// Returns the draws of all loads in one flat list, four per load, so load n starts at index 4 * n.
std::vector<int> drawsOfEachLoad(std::uint64_t seed, int loads) {
    engine::Runtime runtime({.seed = seed});
    std::vector<int> draws;
    runtime.registerScene(0, "draws", [&](engine::Scene& s) {
        for (int i = 0; i < 4; ++i) draws.push_back(s.random().range(0, 1000000));
    });
    for (int i = 0; i < loads; ++i) runtime.loadSceneNow(0);
    return draws;
}

TEST(SceneSeed, TheFirstSceneDrawsFromTheRunsSeedAndEachLaterLoadFromItsOwn) {
    const std::vector<int> draws = drawsOfEachLoad(42, 3);
    engine::Random plain(42);
    // The first load behaves exactly like a bare generator with the run's seed, draw for draw.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[i], plain.range(0, 1000000));
    const std::vector<int> first(draws.begin(), draws.begin() + 4),
        second(draws.begin() + 4, draws.begin() + 8), third(draws.begin() + 8, draws.end());
    // Loading the same scene again must not restart the sequence, yet the whole series has to
    // depend on nothing but the run's seed, as the two checks on a second run show.
    EXPECT_NE(first, second) << "the same scene loaded again draws anew";
    EXPECT_NE(second, third);
    EXPECT_EQ(drawsOfEachLoad(42, 3), draws) << "and the same on every run";
    EXPECT_NE(drawsOfEachLoad(43, 3), draws);
}

TEST(SceneSeed, ALaterScenesDrawsDoNotDependOnHowManyTheSceneBeforeDrew) {
    // Returns the first draw of the second scene after the first scene has made the given number
    // of draws. If both shared one generator, 0 and 17 earlier draws would leave it in different
    // states and the results would differ.
    auto secondScene = [](int firstSceneDraws) {
        engine::Runtime runtime({.seed = 9});
        int seen = 0;
        runtime.registerScene(0, "first", [=](engine::Scene& s) {
            for (int i = 0; i < firstSceneDraws; ++i) s.random().value();
        });
        runtime.registerScene(1, "second", [&](engine::Scene& s) { seen = s.random().range(0, 1 << 30); });
        runtime.loadSceneNow(0);
        runtime.loadSceneNow(1);
        return seen;
    };
    EXPECT_EQ(secondScene(0), secondScene(17));
}

struct Marker : engine::Component {};

TEST(SceneSeed, GamesOnTwoThreadsEachSeeTheirOwnRuntimeAndHandles) {
    engine::Runtime mine({.seed = 1});
    engine::Object& o = mine.scene().createObject("mine");
    engine::Ref<Marker> ref(&o.addComponent<Marker>());
    std::thread other([] {
        // The current runtime is kept per thread: the one made above is invisible here, and the
        // one made below does not replace it there.
        EXPECT_EQ(engine::Runtime::current(), nullptr) << "no runtime on a new thread";
        engine::Runtime theirs({.seed = 2});
        EXPECT_EQ(engine::Runtime::current(), &theirs);
        // Enough objects to disturb the reference held by the main thread if both threads drew
        // handles from one shared table.
        for (int i = 0; i < 100; ++i) theirs.scene().createObject("theirs").addComponent<Marker>();
        theirs.frame(0.02f);
    });
    // The other runtime is destroyed on its own thread before the join returns, so the checks
    // below also show that its end left this one current.
    other.join();
    EXPECT_EQ(engine::Runtime::current(), &mine);
    EXPECT_TRUE(ref) << "the other thread's objects took no slot of this one";
    EXPECT_EQ(ref->object().name(), "mine");
}

}  // namespace
