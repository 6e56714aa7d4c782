#include "meta/rewarded_fonk.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "meta/game_store.h"
#include "meta/reward_deal.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"

namespace meta {

engine::Ref<rewardedFonk> rewardedFonk::instance;

void rewardedFonk::awake() { instance = this; }

void rewardedFonk::onDestroy() {
    if (instance == this) instance.reset();
}

void rewardedFonk::start() {
    const engine::Store& store = gameStore();
    ads = saved::fonk(store);
    ads1 = saved::fonk1(store);
    show();
    checkGoals();
}

void rewardedFonk::show() {
    if (text_ads) text_ads->text = std::to_string(ads);
    if (text_ads1) text_ads1->text = std::to_string(ads1);
}

void rewardedFonk::checkGoals() {
    if (ads >= kFirstGoal && schet) schet->setActive(false);
    if (ads1 >= kSecondGoal && schet1) schet1->setActive(false);
}

namespace {
void askForVideo(const char* id) {
    if (RewardDeal* deal = RewardDeal::instance.get())
        deal->ShowRewardAds(id);
    else
        engine::log::warn("ad-gated button: no rewarded-video component in this scene");
}
}  // namespace

void rewardedFonk::showAd() {
    if (ads >= kFirstGoal)
        scene().runtime().loadScene(scene::firstLevel);
    else
        askForVideo("fonk");
}

void rewardedFonk::showAd2() {
    if (ads1 >= kSecondGoal)
        scene().runtime().loadScene(scene::customNight);
    else
        askForVideo("fonk1");
}

void rewardedFonk::onRewardedVideoFinished() {
    ++ads;
    show();
    saved::setFonk(gameStore(), ads);
    checkGoals();
}

void rewardedFonk::onRewardedVideoFinished1() {
    ++ads1;
    show();
    saved::setFonk1(gameStore(), ads1);
    checkGoals();
}

void rewardedFonk::deletekey() { saved::deleteFonkCounters(gameStore()); }

}  // namespace meta
