/*
 * Turns the end of a rewarded video into a game reward. ShowRewardAds keeps the identifier and
 * sets videoPending_ when the network accepts the show; the close callback spends that flag and
 * hands the kept identifier to grant, which pays through OfficeLink or ShopManager and then runs
 * the scene bindings. The settings are read in awake because start already passes them to the
 * network.
 */
#include "meta/reward_deal.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "meta/ad_setup.h"
#include "meta/game_settings.h"
#include "meta/office_link.h"
#include "meta/shop_manager.h"

namespace meta {

thread_local engine::Ref<RewardDeal> RewardDeal::instance;

void RewardDeal::awake() {
    instance = this;
    // A key set on the component wins over the one in the settings, but the testing mode is
    // overwritten whenever useSettings is on.
    if (useSettings) {
        const GameSettings& s = GameSettings::get();
        if (APP_KEY.empty()) APP_KEY = s.adAppKey;
        testingMode = s.adTestingMode;
    }
}

void RewardDeal::start() {
    Initialize();
}

void RewardDeal::onDestroy() {
    // The network was given this object as its listener, so it has to forget it before the
    // component is gone.
    adNetwork().forget(this);
    if (instance == this) instance.reset();
}

void RewardDeal::Initialize() {
    initializeAds(adNetwork(), APP_KEY, testingMode, this);
}

void RewardDeal::ShowRewardAds(const std::string& id) {
    reward_id = id;
    engine::AdNetwork& network = adNetwork();
    if (!network.isRewardedVideoLoaded()) return;
    if (network.showRewardedVideo()) videoPending_ = true;
    network.setRewardedVideoListener(this);
}

void RewardDeal::onRewardedVideoLoaded(bool) {
    engine::log::info("Video loaded");
}
void RewardDeal::onRewardedVideoFailedToLoad() {
    engine::log::info("Video failed");
}
void RewardDeal::onRewardedVideoShowFailed() {
    // A show that failed must not pay: with the flag down, a close callback that still follows
    // grants nothing.
    videoPending_ = false;
    engine::log::info("Video show failed");
}
void RewardDeal::onRewardedVideoShown() {
    engine::log::info("Video shown");
}
void RewardDeal::onRewardedVideoClicked() {
    engine::log::info("Video clicked");
}
void RewardDeal::onRewardedVideoExpired() {
    engine::log::info("Video expired");
}

void RewardDeal::onRewardedVideoClosed(bool) {
    // The reward does not depend on the finished flag: a video closed early still pays.
    if (!videoPending_) {
        engine::log::warn("rewarded video closed with no video of ours shown; no reward");
        return;
    }
    // The flag drops before the grant, so a repeated close for the same video finds it down and
    // pays nothing.
    videoPending_ = false;
    grant(reward_id);
}

void RewardDeal::grant(const std::string& id) {
    OfficeLink& office = OfficeLink::of(scene().runtime());
    if (id == "hungry") {
        if (!office.addHunger || !office.addHunger(kBarReward))
            engine::log::warn("reward \"hungry\": no office hunger bar in this scene; nothing granted");
    } else if (id == "water") {
        if (!office.addThirst || !office.addThirst(kBarReward))
            engine::log::warn("reward \"water\": no office thirst bar in this scene; nothing granted");
    } else if (id == "money") {
        if (ShopManager* shop = ShopManager::instance.get()) {
            shop->addCoins(kCoinReward);
        } else {
            engine::log::warn("reward \"money\": no skin shop in this scene; nothing granted");
        }
    }
    // This runs after every branch, even one that granted nothing. Using find rather than the
    // index operator keeps an unbound identifier from adding an empty entry to the map.
    if (auto it = onReward.find(id); it != onReward.end()) it->second.invoke();
}

}  // namespace meta
