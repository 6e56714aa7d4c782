// Writes the office night's level progress and shows the interstitial that follows a
// win or a death.
#pragma once

#include "engine/core/component.h"

namespace office {

class SaveManager : public engine::Component {
  public:
    static thread_local SaveManager* instance;

    int currentLvl = 0;  // the level just stored by nextLvl

    // Raises the saved level by one and shows an interstitial.
    void nextLvl();
    // Shows an interstitial (after a death or the power-out sequence).
    void death();

    void awake() override;
    void onDestroy() override;
};

// Asks the ad network for an interstitial; whether one is ready is the network's concern.
void showInterstitial();

}  // namespace office
