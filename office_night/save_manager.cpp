#include "office_night/save_manager.h"

#include <limits>

#include "engine/ads/simulated_ad_network.h"
#include "meta/game_store.h"
#include "meta/saved_keys.h"

namespace office {

SaveManager* SaveManager::instance = nullptr;

void showInterstitial() { engine::SimulatedAdNetwork::get().showInterstitial(); }

void SaveManager::awake() { instance = this; }
void SaveManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SaveManager::nextLvl() {
    engine::Store& store = meta::gameStore();
    const int stored = meta::saved::level(store);
    // A save file we did not write could hold the largest int; never wrap to a negative level.
    currentLvl = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    meta::saved::setLevel(store, currentLvl);
    store.save();  // a won night is never lost, even if the game is killed during the win screen
    showInterstitial();
}

void SaveManager::death() { showInterstitial(); }

}  // namespace office
