// Costs of the frame loop: component updates and routine resumes.
#include <benchmark/benchmark.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.f;
    void update() override { angle += scene().time().deltaTime() * 90.f; }
};

// One update pass over N live components (per-item time is per component update).
void BM_UpdatePass(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    runtime.scene().build([&] {
        for (int i = 0; i < n; ++i) runtime.scene().createObject("o").addComponent<Spinner>();
    });
    runtime.frame(0.016f);  // start everything
    for (auto _ : state) runtime.scene().updatePass();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdatePass)->Arg(10000);

engine::Routine tick(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// One resume pass with N routines all due (per-item time is per resumed wait).
void BM_RoutineResume(benchmark::State& state) {
    engine::Runtime runtime;
    auto& owner = runtime.scene().createObject("owner").addComponent<Spinner>();
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    for (int i = 0; i < n; ++i) owner.startRoutine(tick(counter));
    engine::Time& time = runtime.time();
    for (auto _ : state) {
        time.beginFrame(0.016f);
        runtime.scene().routines().resumeDue();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

// With N routines waiting on seconds that are not yet due: the cost of a frame that resumes none.
void BM_RoutineIdle(benchmark::State& state) {
    engine::Runtime runtime;
    auto& owner = runtime.scene().createObject("owner").addComponent<Spinner>();
    const int n = static_cast<int>(state.range(0));
    auto wait = []() -> engine::Routine { co_await engine::WaitSeconds{1e9f}; };
    for (int i = 0; i < n; ++i) owner.startRoutine(wait());
    engine::Time& time = runtime.time();
    for (auto _ : state) {
        time.beginFrame(0.016f);
        runtime.scene().routines().resumeDue();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineIdle)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
