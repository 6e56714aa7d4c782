/*
 * Takes its settings in awake, so they are ready when start hands them to the network with this
 * component as the listener. From then on the callbacks only write log lines.
 */
#include "meta/init_deal.h"

#include "engine/core/log.h"
#include "meta/ad_setup.h"
#include "meta/game_settings.h"

namespace meta {

thread_local engine::Ref<InitDeal> InitDeal::instance;

void InitDeal::awake() {
    instance = this;
    if (useSettings) {
        const GameSettings& s = GameSettings::get();
        // A key set beforehand wins over the settings, but the testing switch is replaced whenever
        // useSettings is on.
        if (APP_KEY.empty()) APP_KEY = s.adAppKey;
        testingMode = s.adTestingMode;
    }
}

void InitDeal::start() {
    Initialize();
}

void InitDeal::onDestroy() {
    // The network was given a plain pointer to this component, so it has to let go of it before
    // the component is gone.
    adNetwork().forget(this);
    // Another InitDeal may have taken over the static reference since; only the current holder
    // clears it.
    if (instance == this) instance.reset();
}

void InitDeal::Initialize() {
    initializeAds(adNetwork(), APP_KEY, testingMode, this);
}

void InitDeal::ShowInterAds() {
    adNetwork().showInterstitial();
}

void InitDeal::onRewardedVideoLoaded(bool) {
    engine::log::info("Video loaded");
}
void InitDeal::onRewardedVideoFailedToLoad() {
    engine::log::info("Video failed");
}
void InitDeal::onRewardedVideoShowFailed() {
    engine::log::info("Video show failed");
}
void InitDeal::onRewardedVideoShown() {
    engine::log::info("Video shown");
}
void InitDeal::onRewardedVideoClicked() {
    engine::log::info("Video clicked");
}
void InitDeal::onRewardedVideoClosed(bool) {
    engine::log::info("Video closed");
}
void InitDeal::onRewardedVideoFinished(double amount, const std::string& currency) {
    engine::log::info("Reward: ", amount, " ", currency);
}
void InitDeal::onRewardedVideoExpired() {
    engine::log::info("Video expired");
}

}  // namespace meta
