// The advertisement network client: the operations and callbacks a mobile ad SDK
// offers, as the game uses them. Every callback is delivered on the main thread,
// inside the frame loop (never from inside the call that caused it), because the
// game's reward handlers change component state directly.
//
// The application key is a setting passed to initialize(); no key lives in code.
#pragma once

#include <string>

namespace engine {

enum AdType : int { AdInterstitial = 1, AdRewardedVideo = 2 };

// Receiver of rewarded-video callbacks. The most recently registered one gets them.
class RewardedVideoListener {
  public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool /*precache*/) {}
    virtual void onRewardedVideoFailedToLoad() {}
    virtual void onRewardedVideoShowFailed() {}
    virtual void onRewardedVideoShown() {}
    virtual void onRewardedVideoClicked() {}
    virtual void onRewardedVideoClosed(bool /*finished*/) {}
    virtual void onRewardedVideoFinished(double /*amount*/, const std::string& /*currency*/) {}
    virtual void onRewardedVideoExpired() {}
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void setTesting(bool testing) = 0;
    virtual void muteVideosIfCallsMuted(bool mute) = 0;
    virtual void initialize(const std::string& appKey, int adTypes) = 0;
    virtual bool initialized() const = 0;
    // The listener must unregister (pass nullptr, or call forget) before it is destroyed.
    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;
    // Drops the listener if it is the registered one.
    virtual void forget(RewardedVideoListener* listener) = 0;
    // Returns whether an interstitial was shown.
    virtual bool showInterstitial() = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual bool showRewardedVideo() = 0;
    // An advertisement is on screen (the game keeps running underneath).
    virtual bool showing() const = 0;
};

}  // namespace engine
