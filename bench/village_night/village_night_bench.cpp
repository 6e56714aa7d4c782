// A whole headless village night through the shipped builder, every component running,
// on a fixed step of 1/60 s.
//   BM_VillageNightPlayed: a scripted hero (one house raided on the way, then three hits
//     on the guard at the lamp), from loading the scene to the win. A night the hero
//     does not win is reported as an error, not timed.
//   BM_VillageNightIdle: no player at all, from loading the scene to the loss at 6 AM
//     (the whole 360 s, 21,600 frames). A night that ends otherwise is an error.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/scene_indices.h"
#include "scenes/scene_table.h"
#include "tools/players/village_hero_player.h"
#include "village_night/village_night_manager.h"

namespace {

void BM_VillageNightPlayed(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        engine::SimulatedAdNetwork::install(runtime);
        scenes::registerAllScenes(runtime);
        runtime.loadSceneNow(meta::scene::villageNight);
        players::VillageHeroPlayer hero(runtime.scene());
        const float dt = 1.f / 60.f;
        village::VillageNightManager* night = village::VillageNightManager::Instance();
        while (night && !night->HasEnded()) {
            hero.step();
            runtime.frame(dt);
            ++frames;
        }
        if (!night || !night->HasWon() || !hero.raided()) {
            state.SkipWithError("the scripted hero did not raid a house and win the night");
            break;
        }
    }
    state.counters["frames_per_night"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VillageNightPlayed)->Unit(benchmark::kMillisecond);

void BM_VillageNightIdle(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        engine::SimulatedAdNetwork::install(runtime);
        scenes::registerAllScenes(runtime);
        runtime.loadSceneNow(meta::scene::villageNight);
        const float dt = 1.f / 60.f;
        village::VillageNightManager* night = village::VillageNightManager::Instance();
        long long played = 0;
        while (night && !night->HasEnded() && played < 60 * 400) {
            runtime.frame(dt);
            ++played;
        }
        if (!night || !night->HasEnded() || night->HasWon() || night->NightProgress() < 1.f) {
            state.SkipWithError("the idle night did not run to its loss at 6 AM");
            break;
        }
        frames += played;
    }
    state.counters["frames_per_night"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VillageNightIdle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
