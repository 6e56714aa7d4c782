// The balance lab's pace: whole shipped office nights (60 s per clock hour, the rule
// follower, who plays all six minutes) through the lab's own night runner, on one
// thread and on two at once. nights_per_s_per_core is the figure: what one core gives
// the lab (at least 50 makes 1,000 nights a row of two rows in under a minute on two
// cores).
#include <benchmark/benchmark.h>

#include <atomic>

#include "engine/core/log.h"
#include "tools/players/night_run.h"

namespace {

void BM_BalanceNight(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const int night = static_cast<int>(state.range(0));
    std::uint64_t seed = 1 + 1000 * static_cast<std::uint64_t>(state.thread_index());
    int lost = 0;
    for (auto _ : state) {
        const players::NightResult r = players::playNight(
            {.scene = 1, .night = night, .player = players::PlayerModel::Rules, .seed = seed++});
        lost += r.outcome != "won";
    }
    state.counters["nights_per_s_per_core"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kAvgThreads);
    state.counters["nights_lost"] = benchmark::Counter(lost);
}
BENCHMARK(BM_BalanceNight)
    ->Arg(2)
    ->Arg(3)
    ->Threads(1)
    ->Threads(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
