// The cost of a value the game stores: one key written to the save file as the shipped game
// opens it, committed durably (synchronous=FULL: on the disk once the setter returns).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace {

namespace fs = std::filesystem;

// A coin balance stored after a purchase: each iteration stores a new value, so every one is
// a real write (the store skips a value it already holds).
void BM_StoreWriteOneKey(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Warning);
    const fs::path folder = fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        auto store = engine::Store::openFile(folder / "progress.db");
        if (!store->isPersistent()) {
            state.SkipWithError("the save file cannot be written here");
            return;
        }
        int coins = 0;
        for (auto _ : state) meta::saved::setMoney(*store, ++coins);
        if (store->unwrittenChanges() > 0) state.SkipWithError("a write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StoreWriteOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
