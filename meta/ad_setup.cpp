/*
 * Hands out the simulated network and sets a network up in a fixed order: the testing and muting
 * switches are in place before initialize, and the listener is registered last.
 */
#include "meta/ad_setup.h"

#include "engine/ads/simulated_ad_network.h"

namespace meta {

engine::AdNetwork& adNetwork() {
    return engine::SimulatedAdNetwork::get();
}

void initializeAds(engine::AdNetwork& network, const std::string& appKey, bool testingMode,
                   engine::RewardedVideoListener* listener) {
    network.setTesting(testingMode);
    network.muteVideosIfCallsMuted(true);
    network.initialize(appKey, engine::AdInterstitial | engine::AdRewardedVideo);
    network.setRewardedVideoListener(listener);
}

}  // namespace meta
