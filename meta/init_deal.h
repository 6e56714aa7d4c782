// The interstitial component: initialises the ad network when its scene starts and
// shows an interstitial when a night asks (the village and rooms nights at 3 AM, through
// `instance`). It also logs rewarded-video callbacks while it is their receiver.
// The application key and testing switch come from the game's settings.
#pragma once

#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace meta {

class InitDeal : public engine::Component, public engine::RewardedVideoListener {
  public:
    static thread_local engine::Ref<InitDeal> instance;

    std::string APP_KEY;       // filled from the settings when left empty
    bool testingMode = false;  // filled from the settings unless useSettings is off
    bool useSettings = true;

    // Asks for an interstitial; the network decides whether one is ready.
    void ShowInterAds();
    void Initialize();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onRewardedVideoLoaded(bool precache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoFinished(double amount, const std::string& currency) override;
    void onRewardedVideoExpired() override;
};

}  // namespace meta
