/*
 * Counts watched videos for two buttons and opens a scene once a count reaches its goal. start()
 * loads both counts, and from then on the members are the working copy that a press compares with
 * the goal. A press below the goal asks RewardDeal for a video and counts nothing itself; the
 * count rises when the matching finished handler is called.
 */
#include "meta/rewarded_fonk.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/reward_deal.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"

namespace meta {

thread_local engine::Ref<rewardedFonk> rewardedFonk::instance;

void rewardedFonk::awake() {
    instance = this;
}

void rewardedFonk::onDestroy() {
    // Another component may have taken `instance` over by now, and its registration must survive
    // this one's end.
    if (instance == this) instance.reset();
}

namespace {
// A negative count can only come from a save the game did not write: it counts as none.
int recorded(int stored, const char* key) {
    // Without this a stored -2 would need five videos to reach the goal of 3.
    if (stored >= 0) return stored;
    engine::log::warn("ad-gated button: stored \"", key, "\" count ", stored, " is negative; using 0");
    return 0;
}
}  // namespace

void rewardedFonk::start() {
    const engine::Store& store = engine::Store::get();
    ads = recorded(saved::fonk(store), "fonk");
    ads1 = recorded(saved::fonk1(store), "fonk1");
    show();
    checkGoals();
}

void rewardedFonk::show() {
    if (text_ads) text_ads->text = std::to_string(ads);
    if (text_ads1) text_ads1->text = std::to_string(ads1);
}

void rewardedFonk::checkGoals() {
    // Runs from start() too, so a goal reached in an earlier run hides its display at once.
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
    ads = saved::raisedCounter(keys::fonk, ads);
    show();
    saved::setFonk(engine::Store::get(), ads);
    checkGoals();
}

void rewardedFonk::onRewardedVideoFinished1() {
    ads1 = saved::raisedCounter(keys::fonk1, ads1);
    show();
    saved::setFonk1(engine::Store::get(), ads1);
    checkGoals();
}

void rewardedFonk::deletekey() {
    saved::deleteFonkCounters(engine::Store::get());
}

}  // namespace meta
