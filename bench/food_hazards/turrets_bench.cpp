// One frame of the shipped village night with its eight pie turrets at work and forty
// pieces of food in flight, the hero's meters draining, the physics step included: the
// scene is built by its builder, the hero stands where turrets see him, and forty pies
// from the turrets' own templates fly in the open sky above the village (they touch
// nothing, so the count holds while the frames are timed). The frame is 0.02 s long, so
// every timed frame takes exactly one physics step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"
#include "food_hazards/food_template.h"
#include "food_hazards/pie_camera_turret.h"
#include "food_hazards/pie_damage_trigger.h"
#include "food_hazards/player_pie_damage.h"
#include "meta/scene_indices.h"
#include "scenes/scene_table.h"

namespace {

constexpr int kFlyingFood = 40;

void BM_TurretsAndProjectiles(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    engine::Runtime runtime({.seed = 5});
    runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    engine::SimulatedAdNetwork::install(runtime);
    scenes::registerAllScenes(runtime);
    engine::runStartupHooks(runtime);
    runtime.loadSceneNow(meta::scene::villageNight);
    engine::Scene& scene = runtime.scene();
    const auto turrets = scene.findAll<food::PieCameraTurret>();
    auto* meters = scene.findFirst<food::PlayerPieDamage>();
    if (turrets.size() != 8 || !meters) {
        state.SkipWithError("the village has no eight turrets or no hero meters");
        return;
    }
    // Long-lived pies high above the roofs, each on its own lane: the village's pie but
    // for its lifetime, so none runs out while the frames are timed.
    const food::FoodTemplate pie = food::foodTemplate({.name = "Pie", .lifetime = 1e6f, .radius = 0.16f});
    for (int i = 0; i < kFlyingFood; ++i) {
        engine::Object& piece = scene.spawn(pie.make, {-30.f + 1.5f * static_cast<float>(i), 40.f, -30.f},
                                            glm::quat(1.f, 0.f, 0.f, 0.f));
        piece.getComponent<food::PieDamageTrigger>()->Launch({0.f, 0.f, 1.f}, 3.f);
    }
    runtime.run(60, 0.02f);  // the turrets find the hero and start their cycles
    for (auto _ : state) runtime.frame(0.02f);
    int flying = 0;
    for (const auto* food : scene.findAll<food::PieDamageTrigger>()) flying += food->consumed() ? 0 : 1;
    state.counters["turrets"] = static_cast<double>(turrets.size());
    state.counters["food_in_flight"] = flying;
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::of(runtime).colliderCount());
}
BENCHMARK(BM_TurretsAndProjectiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
