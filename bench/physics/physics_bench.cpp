// Costs the game pays every frame: a physics step of a busy scene, one character
// move, one smooth-damp evaluation. Budgets: 1 ms, 10 us, 20 ns.
#include <benchmark/benchmark.h>

#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

void addGround(engine::Scene& scene) {
    auto& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().size = {200, 1, 200};
}

// 200 dynamic crates and balls dropping on a floor through 50 trigger volumes.
void BM_PhysicsStep200Bodies50Triggers(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    scene.build([&] {
        addGround(scene);
        for (int i = 0; i < 200; ++i) {
            auto& o = scene.createObject("Body");
            o.transform().setPosition({(i % 20) * 2.f - 20.f, 1.f + (i / 20) * 1.5f, (i % 7) * 2.f});
            if (i % 2)
                o.addComponent<engine::SphereCollider>().radius = 0.4f;
            else
                o.addComponent<engine::BoxCollider>().size = glm::vec3(0.7f);
            o.addComponent<engine::Rigidbody>();
        }
        for (int i = 0; i < state.range(0); ++i) {
            auto& o = scene.createObject("Zone");
            o.transform().setPosition({(i % 10) * 4.f - 20.f, 1.f, (i / 10) * 3.f});
            auto& c = o.addComponent<engine::BoxCollider>();
            c.size = {3, 2, 2.5f};
            c.isTrigger = true;
        }
    });
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(runtime);
    for (int i = 0; i < 50; ++i) world.step(0.02f);  // past the first impacts
    // range(1) = 1 keeps the whole pile awake and colliding: every half second each
    // body is thrown up again. Otherwise the settled bodies fall asleep.
    const auto bodies = scene.findAll<engine::Rigidbody>();
    int step = 0;
    for (auto _ : state) {
        if (state.range(1) && ++step % 25 == 0)
            for (auto* rb : bodies) rb->setVelocity({0.f, 4.f, 0.f});
        world.step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep200Bodies50Triggers)
    ->ArgNames({"triggers", "awake"})
    ->Args({50, 1})
    ->Args({50, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

// One walking move of the standard capsule across a floor with a few obstacles.
void BM_CharacterMove(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::CharacterController* cc = nullptr;
    scene.build([&] {
        addGround(scene);
        for (int i = 0; i < 30; ++i) {
            auto& o = scene.createObject("Post");
            o.transform().setPosition({(i % 6) * 5.f - 15.f, 1.f, (i / 6) * 5.f - 10.f});
            o.addComponent<engine::BoxCollider>().size = {0.5f, 2, 0.5f};
        }
        auto& hero = scene.createObject("Hero");
        hero.transform().setPosition({0, 0.02f, 0});
        cc = &hero.addComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
    });
    runtime.frame(1.f / 60);
    float angle = 0.f;
    for (auto _ : state) {
        angle += 0.01f;
        const glm::vec3 d(std::sin(angle) * 0.09f, -2.f / 60, std::cos(angle) * 0.09f);
        benchmark::DoNotOptimize(cc->move(d));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

void BM_SmoothDamp(benchmark::State& state) {
    float value = 0.f, velocity = 0.f, target = 10.f;
    for (auto _ : state) {
        value = engine::smoothDamp(value, target, velocity, 0.28f, 1e9f, 1.f / 60);
        if (value == target) target = -target;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SmoothDamp);

void BM_SmoothDampAngle(benchmark::State& state) {
    float yaw = 0.f, velocity = 0.f, target = 170.f;
    for (auto _ : state) {
        yaw = engine::smoothDampAngle(yaw, target, velocity, 0.12f, 1e9f, 1.f / 60);
        if (yaw == target) target += 170.f;
        benchmark::DoNotOptimize(yaw);
    }
}
BENCHMARK(BM_SmoothDampAngle);

}  // namespace

BENCHMARK_MAIN();
