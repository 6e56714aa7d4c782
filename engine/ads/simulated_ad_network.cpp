/*
 * Stands in for an ad service: requests change a small overlay and readiness state, and the
 * answers meant for the listener are queued instead of called at once. install() registers the
 * network with the runtime and hooks tick() into its frame, where the countdown advances before
 * the queue is delivered. Nothing can be shown until initialize() accepts a key. Showing a video
 * uses up the loaded one, and closing it readies the next.
 */
#include "engine/ads/simulated_ad_network.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

std::string AdOverlayTexts::get(std::string_view key, std::string_view english) const {
    std::string t = text ? text(key) : std::string();
    return t.empty() ? std::string(english) : t;
}

SimulatedAdNetwork& SimulatedAdNetwork::install(Runtime& runtime, SimulatedAdSettings settings) {
    auto network = std::make_shared<SimulatedAdNetwork>(settings);
    SimulatedAdNetwork& ref = *network;
    runtime.services().provide<AdNetwork>(network);
    // A weak pointer, so the hook does not keep the network alive once the services let go of it.
    runtime.afterLateUpdate.add([&runtime, weak = std::weak_ptr<SimulatedAdNetwork>(network)] {
        if (auto n = weak.lock()) n->tick(runtime.time().unscaledDeltaTime());
    });
    return ref;
}

AdNetwork& SimulatedAdNetwork::get() {
    Runtime& r = Runtime::active();
    if (AdNetwork* n = r.services().find<AdNetwork>()) return *n;
    return install(r);
}

void SimulatedAdNetwork::initialize(const std::string& appKey, int adTypes) {
    const bool wellFormed =
        appKey.size() == 48 && std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) {
            return std::isdigit(c) || (c >= 'a' && c <= 'f');
        });
    if (!wellFormed)
        log::warn("ad network: the application key is not 48 lowercase hex digits; ads stay off");
    appKey_ = appKey;
    initialized_ = wellFormed;
    // adTypes is a bit mask: 3 asks for both kinds, while 1 leaves the video unready.
    videoReady_ = initialized_ && (adTypes & AdRewardedVideo) && settings_.fill && !settings_.failToLoad;
    loadAnnounced_ = false;
}

void SimulatedAdNetwork::forget(RewardedVideoListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

// The return value is the whole answer here: interstitials queue no listener callback.
bool SimulatedAdNetwork::showInterstitial() {
    if (!initialized_ || !settings_.fill || settings_.failToShow || overlay_.active) return false;
    overlay_ = {true, false, 0.f};
    ++interstitialsShown_;
    return true;
}

// The settings are checked again because settings() lets them change after loading.
bool SimulatedAdNetwork::isRewardedVideoLoaded() const {
    return initialized_ && videoReady_ && settings_.fill && !settings_.failToLoad;
}

bool SimulatedAdNetwork::showRewardedVideo() {
    if (!isRewardedVideoLoaded() || overlay_.active) {
        post([](RewardedVideoListener& l) { l.onRewardedVideoShowFailed(); });
        return false;
    }
    if (settings_.failToShow) {
        post([](RewardedVideoListener& l) { l.onRewardedVideoShowFailed(); });
        return false;
    }
    overlay_ = {true, true, 0.f};
    ++videosShown_;
    videoReady_ = false;
    post([](RewardedVideoListener& l) { l.onRewardedVideoShown(); });
    return true;
}

// A 5 s video with 2 s elapsed has 3 left; at 6 s the result is held at 0, which closeOverlay()
// takes as finished.
float SimulatedAdNetwork::overlaySecondsLeft() const {
    if (!overlay_.active) return 0.f;
    const float total = overlay_.video ? settings_.videoSeconds : settings_.interstitialSeconds;
    return std::max(0.f, total - overlay_.elapsed);
}

void SimulatedAdNetwork::closeOverlay() {
    if (!overlay_.active) return;
    const bool video = overlay_.video;
    // Must be read before the overlay is reset: an inactive overlay reports 0 seconds left, so an
    // early close would count as finished.
    const bool finished = overlaySecondsLeft() <= 0.f;
    overlay_ = {};
    // ticking_ is set only around the automatic close in tick().
    if (!ticking_) onClosedByPlayer.invoke();
    if (!video) return;
    // Queued ahead of the closed callback, so the reward arrives first.
    if (finished) post([](RewardedVideoListener& l) { l.onRewardedVideoFinished(1.0, "reward"); });
    post([finished](RewardedVideoListener& l) { l.onRewardedVideoClosed(finished); });
    // The next video loads after this one closes.
    if (settings_.fill && !settings_.failToLoad) {
        videoReady_ = true;
        loadAnnounced_ = false;
    }
}

void SimulatedAdNetwork::post(std::function<void(RewardedVideoListener&)> callback) {
    queue_.push_back(std::move(callback));
}

void SimulatedAdNetwork::tick(float realSeconds) {
    if (initialized_ && !loadAnnounced_) {
        loadAnnounced_ = true;
        if (settings_.failToLoad || !settings_.fill)
            post([](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
        else if (videoReady_)
            post([](RewardedVideoListener& l) { l.onRewardedVideoLoaded(false); });
    }
    if (overlay_.active) {
        overlay_.elapsed += realSeconds;
        ticking_ = true;
        if (settings_.autoClose && overlaySecondsLeft() <= 0.f) closeOverlay();
        ticking_ = false;
    }
    // Deliver what is queued now; callbacks posted by a handler wait for the next frame.
    // (Most frames have nothing queued: moving an empty deque would still allocate.)
    if (queue_.empty()) return;
    // Taken out of the member first, so a handler that posts does not change the deque being
    // walked. The listener is tested per callback because a handler may unregister it.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& cb : due)
        if (listener_) cb(*listener_);
}

}  // namespace engine
