// The shipped ad network: a local simulation in test mode. An interstitial or a
// rewarded video shows a full-screen overlay with a countdown (real seconds) and a
// close button; callbacks arrive in the frame loop after the calls that caused them.
// Fill and failures are settable, so tests can drive every failure path.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/callback_list.h"

namespace engine {

class Runtime;

struct SimulatedAdSettings {
    bool fill = true;          // an ad is available when asked
    bool failToLoad = false;   // rewarded videos report failed to load
    bool failToShow = false;   // showing reports show failed
    float videoSeconds = 5.f;  // real seconds until a video can be closed as finished
    float interstitialSeconds = 3.f;
    bool autoClose = true;  // close by itself at the end (headless); a window closes on click
};

// The overlay's texts by key, with their English defaults; the game sets `text` to
// read them in the player's language ("{}" in a countdown stands for the seconds).
struct AdOverlayTexts {
    std::function<std::string(std::string_view key)> text;  // empty answer: the default
    std::string get(std::string_view key, std::string_view english) const;
};

class SimulatedAdNetwork : public AdNetwork {
  public:
    // Installs the network as the runtime's AdNetwork service and hooks it into the frame.
    static SimulatedAdNetwork& install(Runtime& runtime, SimulatedAdSettings settings = {});
    // The current runtime's network (installing a default one if none).
    static AdNetwork& get();

    explicit SimulatedAdNetwork(SimulatedAdSettings settings) : settings_(settings) {}

    void setTesting(bool testing) override { testing_ = testing; }
    void muteVideosIfCallsMuted(bool mute) override { muted_ = mute; }
    void initialize(const std::string& appKey, int adTypes) override;
    bool initialized() const override { return initialized_; }
    void setRewardedVideoListener(RewardedVideoListener* listener) override { listener_ = listener; }
    void forget(RewardedVideoListener* listener) override;
    bool showInterstitial() override;
    bool isRewardedVideoLoaded() const override;
    bool showRewardedVideo() override;
    bool showing() const override { return overlay_.active; }

    SimulatedAdSettings& settings() { return settings_; }
    // The player closes the overlay now; a video closed early is not finished.
    void closeOverlay();
    // Called when the player (not the countdown's own end) closed the overlay.
    CallbackList onClosedByPlayer;
    // Seconds left on the overlay's countdown; 0 when it can be closed as finished.
    float overlaySecondsLeft() const;
    bool overlayIsVideo() const { return overlay_.video; }
    AdOverlayTexts overlayTexts;

    int interstitialsShown() const { return interstitialsShown_; }
    int videosShown() const { return videosShown_; }
    const std::string& appKey() const { return appKey_; }
    bool testing() const { return testing_; }

    // Called once a frame: advances the overlay and delivers queued callbacks.
    void tick(float realSeconds);

  private:
    void post(std::function<void(RewardedVideoListener&)> callback);
    struct Overlay {
        bool active = false;
        bool video = false;
        float elapsed = 0.f;
    };
    SimulatedAdSettings settings_;
    bool ticking_ = false;
    std::string appKey_;
    bool testing_ = false;
    bool muted_ = false;
    bool initialized_ = false;
    bool videoReady_ = false;
    bool loadAnnounced_ = false;
    RewardedVideoListener* listener_ = nullptr;
    std::deque<std::function<void(RewardedVideoListener&)>> queue_;
    Overlay overlay_;
    int interstitialsShown_ = 0;
    int videosShown_ = 0;
};

}  // namespace engine
