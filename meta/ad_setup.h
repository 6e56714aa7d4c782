// The four steps both advertisement components run when they start: the testing
// switch, muting videos while calls are muted, initialising the network with the
// application key (a setting, see game_settings.h) for interstitials and rewarded
// videos, and registering the component as the receiver of rewarded-video callbacks.
// Also the ad network of the running game, so components need not look it up.
#pragma once

#include <string>

#include "engine/ads/ad_network.h"

namespace meta {

engine::AdNetwork& adNetwork();
void initializeAds(engine::AdNetwork& network, const std::string& appKey, bool testingMode,
                   engine::RewardedVideoListener* listener);

}  // namespace meta
