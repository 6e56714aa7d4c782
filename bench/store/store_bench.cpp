// The cost of what the game stores, on the save file as the shipped game opens it, committed
// durably (synchronous=FULL: on the disk once the setter returns): one key, and a purchase.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace {

namespace fs = std::filesystem;

// A fresh save file in a folder of its own on the temporary disk, removed afterwards.
class SaveFile {
  public:
    SaveFile() : folder_(fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()))) {
        engine::log::setMinimumLevel(engine::log::Level::Warning);
        fs::remove_all(folder_);
        store = engine::Store::openFile(folder_ / "progress.db");
    }
    ~SaveFile() {
        store.reset();
        fs::remove_all(folder_);
    }
    bool usable(benchmark::State& state) {
        if (store->isPersistent() && store->unwrittenChanges() == 0) return true;
        state.SkipWithError("the save file cannot be written here");
        return false;
    }
    std::unique_ptr<engine::Store> store;

  private:
    fs::path folder_;
};

// A coin balance stored: each iteration stores a new value, so every one is a real write (the
// store skips a value it already holds).
void BM_StoreWriteOneKey(benchmark::State& state) {
    SaveFile save;
    if (!save.usable(state)) return;
    int coins = 0;
    for (auto _ : state) meta::saved::setMoney(*save.store, ++coins);
    save.usable(state);
}
BENCHMARK(BM_StoreWriteOneKey)->Unit(benchmark::kMicrosecond);

// A skin bought, as the shop saves it: the selected skin, its ownership and the coins, in one batch.
void BM_StoreWritePurchase(benchmark::State& state) {
    SaveFile save;
    if (!save.usable(state)) return;
    int n = 0;
    for (auto _ : state) {
        ++n;
        engine::Store::Batch purchase(*save.store);
        meta::saved::setSelectedSkin(*save.store, n % 8);
        meta::saved::setSkinOwned(*save.store, n % 8, n % 2 == 0);
        meta::saved::setMoney(*save.store, n);
    }
    save.usable(state);
}
BENCHMARK(BM_StoreWritePurchase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
