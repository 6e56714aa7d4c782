// The rewarded-video component: asks the network for a video with a reward
// identifier and, when that video closes (finished or not), grants the reward:
//   "hungry"  +0.5 to the office hunger bar, "water" +0.5 to the thirst bar (capped at
//   full by the bar), "money" +100 coins in the skin shop (stored at once, so coins
//   watched for are never lost to a scene change). "fonk" and "fonk1" belong to the
//   ad-gated buttons and grant nothing here.
//
// A reward is granted once per video actually shown: a close callback with no video
// shown since the last grant grants nothing. A missing office or shop singleton skips
// the reward with a log line. Identifiers with no grant here run only their scene
// bindings (onReward). With no video loaded the request is dropped silently.
#pragma once

#include <map>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace meta {

class RewardDeal : public engine::Component, public engine::RewardedVideoListener {
  public:
    static thread_local engine::Ref<RewardDeal> instance;
    static constexpr float kBarReward = 0.5f;
    static constexpr int kCoinReward = 100;

    std::string APP_KEY;       // filled from the settings when left empty
    bool testingMode = false;  // filled from the settings unless useSettings is off
    bool useSettings = true;
    std::string reward_id;
    // Scene bindings run when a video asked with that identifier closes, after the grant
    // above: the ad-gated buttons ("fonk", "fonk1") and the power button ("power") are bound here.
    std::map<std::string, engine::CallbackList> onReward;

    void ShowRewardAds(const std::string& id);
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
    void onRewardedVideoExpired() override;

  private:
    void grant(const std::string& id);
    bool videoPending_ = false;
};

}  // namespace meta
