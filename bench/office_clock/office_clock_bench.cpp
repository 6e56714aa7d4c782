// A whole headless office night, clock only: from loading the scene to the return
// after 6 AM, on a fixed step of 1/60 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "scenes/office_scene.h"

namespace {

void BM_OfficeNightClockOnly(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        engine::SimulatedAdNetwork::install(runtime);
        runtime.registerScene(0, "menu", [](engine::Scene& s) { s.createObject("menu"); });
        const float secondsPerHour = static_cast<float>(state.range(0));
        runtime.registerScene(1, "office", [secondsPerHour](engine::Scene& s) {
            scenes::buildOfficeScene(s, {.secondsPerHour = secondsPerHour});
        });
        runtime.loadSceneNow(1);
        frames += runtime.run(1 << 20, 1.f / 60.f, [&] { return runtime.activeSceneIndex() != 1; });
    }
    state.counters["frames_per_night"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// 15 s per hour is the clock's own default; 60 s is the shipped scene's six-minute night.
BENCHMARK(BM_OfficeNightClockOnly)->Arg(15)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
