// The simulated ad network: overlays, callbacks in the frame loop, settable failures.
#include "engine/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

// Turns callbacks into an ordered list of words so a test can compare the whole sequence at once.
// The finished flag of a close picks one of two words, while the reward's amount and name are
// dropped.
struct Recorder : engine::RewardedVideoListener {
    std::vector<std::string> calls;
    void onRewardedVideoLoaded(bool) override { calls.push_back("loaded"); }
    void onRewardedVideoFailedToLoad() override { calls.push_back("failed"); }
    void onRewardedVideoShowFailed() override { calls.push_back("show-failed"); }
    void onRewardedVideoShown() override { calls.push_back("shown"); }
    void onRewardedVideoClosed(bool finished) override {
        calls.push_back(finished ? "closed-finished" : "closed-early");
    }
    void onRewardedVideoFinished(double, const std::string&) override { calls.push_back("finished"); }
};

const std::string kKey(48, 'f');

// The runtime is declared before the network because members initialise in order and install()
// needs a live runtime. SetUp registers the listener before initialize(), so the first load is
// recorded as well.
class AdsTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    engine::SimulatedAdNetwork& ads = engine::SimulatedAdNetwork::install(runtime, {.videoSeconds = 1.f});
    Recorder listener;
    void SetUp() override {
        ads.setRewardedVideoListener(&listener);
        ads.initialize(kKey, engine::AdInterstitial | engine::AdRewardedVideo);
    }
};

TEST_F(AdsTest, RewardedVideoRunsItsCallbacksInTheFrameLoopNotInsideTheCall) {
    runtime.frame(0.1f);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(ads.isRewardedVideoLoaded());
    EXPECT_TRUE(ads.showRewardedVideo());
    EXPECT_EQ(listener.calls.size(), 1u) << "nothing is delivered from inside the call";
    EXPECT_TRUE(ads.showing());
    // 15 frames of 0.1 s make 1.5 s, enough to outlast the 1 s video, its closing and the load
    // that follows.
    runtime.run(15, 0.1f);
    // The next video loads once this one is closed.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"loaded", "shown", "finished", "closed-finished", "loaded"}));
    EXPECT_FALSE(ads.showing());
}

TEST_F(AdsTest, ClosingEarlyIsNotFinished) {
    runtime.frame(0.1f);
    // With autoClose off the overlay stays until closeOverlay(). One 0.1 s frame of the 1 s video
    // has run by then, so the close is reported as early and no "finished" comes before it.
    ads.settings().autoClose = false;
    ads.showRewardedVideo();
    runtime.frame(0.1f);
    ads.closeOverlay();
    runtime.frame(0.1f);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded", "shown", "closed-early", "loaded"}));
}

struct FailureCase {
    engine::SimulatedAdSettings settings;
    const char* firstCall;
    // False for fill = false and failToShow, which stop interstitials too; true for failToLoad,
    // which leaves them working.
    bool interstitialShows;  // failures of rewarded videos do not touch interstitials
};
class AdFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AdFailures, FailuresGiveNoVideoAndNoLockUp) {
    engine::Runtime runtime;
    auto& ads = engine::SimulatedAdNetwork::install(runtime, GetParam().settings);
    Recorder listener;
    ads.setRewardedVideoListener(&listener);
    ads.initialize(kKey, engine::AdInterstitial | engine::AdRewardedVideo);
    runtime.frame(0.1f);
    EXPECT_FALSE(ads.showRewardedVideo());
    EXPECT_EQ(ads.showInterstitial(), GetParam().interstitialShows);
    runtime.frame(0.1f);
    // The first and last calls are checked, not the whole list: failToShow still loads a video and
    // so starts with "loaded", while the other two cases start with "failed".
    ASSERT_FALSE(listener.calls.empty());
    EXPECT_EQ(listener.calls.front(), GetParam().firstCall);
    EXPECT_EQ(listener.calls.back(), "show-failed");
}
INSTANTIATE_TEST_SUITE_P(Settings, AdFailures,
                         ::testing::Values(FailureCase{{.fill = false}, "failed", false},
                                           FailureCase{{.failToLoad = true}, "failed", true},
                                           FailureCase{{.failToShow = true}, "loaded", false}));

TEST(AdsKey, AMalformedKeyKeepsAdsOffWithoutEchoingTheKey) {
    engine::Runtime runtime;
    auto& ads = engine::SimulatedAdNetwork::install(runtime);
    // The capture must exist before initialize(), or the message about the key would be missed.
    engine::log::Capture log;
    ads.initialize("not-a-key-SECRET", engine::AdInterstitial);
    EXPECT_FALSE(ads.initialized());
    EXPECT_FALSE(ads.showInterstitial());
    EXPECT_TRUE(log.contains("application key"));
    EXPECT_FALSE(log.contains("SECRET"));
}

TEST_F(AdsTest, AForgottenListenerGetsNothing) {
    // SetUp has already asked for ads but no frame has run, so the "loaded" call is still to come.
    // Forgetting the listener now must drop it.
    ads.forget(&listener);
    runtime.run(3, 0.1f);
    EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
