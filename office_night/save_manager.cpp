#include "office_night/save_manager.h"

#include <algorithm>

#include "engine/ads/simulated_ad_network.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace office {

thread_local SaveManager* SaveManager::instance = nullptr;

void showInterstitial() {
    engine::SimulatedAdNetwork::get().showInterstitial();
}

void SaveManager::awake() {
    instance = this;
}
void SaveManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SaveManager::nextLvl() {
    engine::Store& store = engine::Store::get();
    // A stored level below 1 was played as night 1 (the night reads it clamped), so its
    // win stores 2, the next valid level, not the old value plus one.
    const int stored = std::max(1, meta::saved::storedLevel(store));
    // The count stops at the last level (a won night there stores it again), so no save
    // file, however large its number, makes the level wrap; one stored past the last has
    // saturated and is left as it is.
    currentLvl = meta::saved::raisedCounter(meta::keys::save, stored, 1, meta::kLastLevel);
    meta::saved::setLevel(store, currentLvl);
    store.save();  // a won night is never lost, even if the game is killed during the win screen
    showInterstitial();
}

void SaveManager::death() {
    showInterstitial();
}

}  // namespace office
