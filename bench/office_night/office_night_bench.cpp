// A whole headless office night with every component running and a scripted player
// who follows the rules, on a fixed step of 1/60 s: from loading the scene to 6 AM.
// The figure is the shipped night (60 s per clock hour, six minutes, 21,600
// frames); the 15-second hour of the clock's code default (a 90-second night) is
// measured beside it. A night the player loses is reported as an error, not timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "office_night/energy_gg.h"
#include "scenes/office/office_scene.h"
#include "tools/players/office_rules_player.h"

namespace {

// Arguments: the night (saved level) and the seconds per clock hour.
void BM_OfficeNightPlayed(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const int level = static_cast<int>(state.range(0));
    const float secondsPerHour = static_cast<float>(state.range(1));
    long long frames = 0;
    int won = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        auto store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        meta::saved::setLevel(*store, level);
        runtime.services().provide(store);
        engine::SimulatedAdNetwork::install(runtime);
        runtime.registerScene(0, "menu", [](engine::Scene& s) { s.createObject("menu"); });
        runtime.registerScene(1, "office", [secondsPerHour](engine::Scene& s) {
            scenes::buildOfficeScene(s, {.secondsPerHour = secondsPerHour});
        });
        runtime.loadSceneNow(1);
        players::OfficeRulesPlayer player(runtime.scene());
        const float dt = 1.f / 60.f;
        while (runtime.activeSceneIndex() == 1 && !office::EnergyGG::instance->winGame) {
            player.step();
            runtime.frame(dt);
            ++frames;
        }
        if (runtime.activeSceneIndex() != 1) {
            state.SkipWithError("the scripted player lost the night");
            break;
        }
        ++won;
    }
    state.counters["frames_per_night"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["nights_won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
// Arguments: night, seconds per hour. 60 s is the shipped scenes' hour (the figure);
// 15 s is the clock's code default.
BENCHMARK(BM_OfficeNightPlayed)
    ->Args({1, 60})
    ->Args({5, 60})
    ->Args({1, 15})
    ->Args({5, 15})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
