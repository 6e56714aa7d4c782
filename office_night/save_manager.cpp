#include "office_night/save_manager.h"

#include "engine/ads/simulated_ad_network.h"
#include "meta/game_store.h"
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
    engine::Store& store = meta::gameStore();
    const int stored = meta::saved::level(store);
    // The count stops at the last level (a won night there stores it again), so no save
    // file, however large its number, makes the level wrap or read back clamped.
    currentLvl = meta::saved::raisedCount(stored, 1, meta::kLastLevel);
    meta::saved::setLevel(store, currentLvl);
    store.save();  // a won night is never lost, even if the game is killed during the win screen
    showInterstitial();
}

void SaveManager::death() {
    showInterstitial();
}

}  // namespace office
