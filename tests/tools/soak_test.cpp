// The soak catches what it checks: planted faults fail its invariants, naming them,
// while the shipped office night and menu pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "tools/soak/lab/soak_run.h"

namespace {

// The id under which the planted scene is registered; it must differ from the ids of the real
// scenes used in these runs.
constexpr int kFaulty = 77;

// A night that counts two deaths for one, a second after it starts.
struct DoubleDeath : engine::Component {
    // Negative means not started yet; the first update replaces it with the clock's reading, so
    // the one-second delay counts from then and not from zero.
    double started = -1.0;
    void update() override {
        if (started < 0.0) started = scene().time().time();
        if (scene().time().time() - started < 1.0 || done) return;
        // Set before the count is changed, so the component acts once in its life however many
        // updates follow.
        done = true;
        // The result of find is dereferenced at once, so the runtime must have a Store among its
        // services.
        engine::Store& store = *scene().runtime().services().find<engine::Store>();
        // Adds 2 in a single step, for example from 0 to 2, which is the jump the soak must
        // report.
        meta::saved::setDeathCount(store, meta::saved::deathCount(store) + 2);
    }
    bool done = false;
};

// 16 MiB: past the soak's margin of 8 MiB and half the heap when two of them are added.
constexpr std::size_t kBlock = 16u << 20;

// Memory kept past its scene, one block more at every load.
std::vector<std::unique_ptr<char[]>>& keptBlocks() {
    static std::vector<std::unique_ptr<char[]>> blocks;
    return blocks;
}

// A scene that holds a large block while it is loaded, as a physics world's pools are.
struct BigScenery : engine::Component {
    std::unique_ptr<char[]> block{new char[kBlock]};
};

struct Fault {
    const char* name;
    // A plain function pointer, so the lambdas given for it below cannot capture anything.
    void (*build)(engine::Scene&);
    const char* caught;  // a piece of the failure the soak must report
};

class PlantedFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PlantedFault, FailsTheSoak) {
    const Fault f = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const soak::SoakReport report = soak::runSoak(
        {.secondsPerScene = 5.0, .rounds = 3, .scenes = {kFaulty, 0}, .setUp = [&](engine::Runtime& r) {
             r.registerScene(kFaulty, "Faulty", f.build);
         }});
    engine::log::setMinimumLevel(engine::log::Level::Info);
    keptBlocks().clear();
    ASSERT_FALSE(report.ok()) << report.summary();
    bool named = false;
    for (const std::string& line : report.failures) named = named || line.find(f.caught) != std::string::npos;
    EXPECT_TRUE(named) << "expected a failure with '" << f.caught << "', got: " << report.failures.front();
}

INSTANTIATE_TEST_SUITE_P(Soak, PlantedFault,
                         ::testing::Values(Fault{"TwoDeathsInOneNight",
                                                 [](engine::Scene& s) {
                                                     s.createObject("Night").addComponent<DoubleDeath>();
                                                 },
                                                 "more than one death counted"},
                                           Fault{"AnObjectThatOutlivesItsScene",
                                                 [](engine::Scene& s) {
                                                     s.createObject("Ghost").markPersistent();
                                                     s.createObject("Night");
                                                 },
                                                 "live objects and components"},
                                           Fault{"AHeapThatGrowsAtEveryLoad",
                                                 [](engine::Scene& s) {
                                                     keptBlocks().emplace_back(new char[kBlock]);
                                                     s.createObject("Night");
                                                 },
                                                 "the heap grew"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The heap is compared at one moment of each round: a scene that holds much while it
// runs is no growth, wherever it comes in the round (the last, here).
TEST(Soak, ASceneThatHoldsMuchWhileItRunsIsNoGrowth) {
    const soak::SoakReport report = soak::runSoak(
        {.secondsPerScene = 1.0,
         .rounds = 3,
         .scenes = {0, kFaulty + 1, kFaulty},
         .setUp = [](engine::Runtime& r) {
             r.registerScene(kFaulty + 1, "Small", [](engine::Scene& s) { s.createObject("Small"); });
             r.registerScene(kFaulty, "Big",
                             [](engine::Scene& s) { s.createObject("Big").addComponent<BigScenery>(); });
         }});
    EXPECT_TRUE(report.ok()) << report.summary() << "\n"
                             << (report.failures.empty() ? "" : report.failures.front());
    EXPECT_GT(report.heapAtSecondRound, 0u) << "the build's allocator is read";
    EXPECT_LT(report.heapAtEnd, report.heapAtSecondRound + kBlock) << "measured where the big scene is gone";
}

TEST(Soak, TheOfficeNightAndTheMenuHoldEveryCheck) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    // An empty setUp adds no scene, so only the game's own scenes run.
    const soak::SoakReport report =
        soak::runSoak({.secondsPerScene = 60.0, .rounds = 2, .scenes = {1, 0, 3}, .setUp = {}});
    engine::log::setMinimumLevel(engine::log::Level::Info);
    EXPECT_TRUE(report.ok()) << report.summary() << "\n"
                             << (report.failures.empty() ? "" : report.failures.front());
    // 60 s at 60 frames per second is 3600 frames per scene; 2 rounds of 3 scenes give 21600.
    EXPECT_EQ(report.frames, 2 * 3 * 3600);
    // Two rounds of three scenes need at least 6 loads. It is a lower bound because a scene may
    // also change in the course of play.
    EXPECT_GE(report.sceneLoads, 6);
}

}  // namespace
