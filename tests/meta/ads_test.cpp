/*
 * Plays simulated ads against the reward code and checks what a video pays, what is saved and what
 * is logged. AdScene builds one scene in which hunger, thirst and power land in plain fields of
 * the fixture through the office link, coins in the shop and watched videos in the counters of the
 * gated buttons. A test stores its counts first, calls build(), asks for a video and runs the
 * clock past its end, since the reward comes with the close. Tests on the bare fixture show the
 * same code without a shop or office, or with a malformed key.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "meta/init_deal.h"
#include "meta/office_link.h"
#include "meta/reward_am.h"
#include "meta/reward_deal.h"
#include "meta/rewarded_fonk.h"
#include "meta/shop_manager.h"
#include "meta_fixture.h"

namespace {

using meta_test::MetaFixture;

// A scene with both ad components, a shop and the ad-gated buttons; the office link
// is a pair of bars and a power counter owned by the test.
struct AdScene : MetaFixture {
    // One-second ads by default, so the 1.2 s that watch() runs is enough for a video to open,
    // close and pay.
    explicit AdScene(engine::SimulatedAdSettings ads = {.videoSeconds = 1.f, .interstitialSeconds = 1.f})
        : MetaFixture(ads) {}
    // Sets the office link before loading the scene, then runs two frames so that the components
    // have started. Saved counts a test depends on must be stored before this call, because the
    // components read them while starting. The link's callbacks capture this, so they must not be
    // called once the AdScene is gone.
    void build() {
        auto& link = meta::OfficeLink::of(runtime);
        link.addHunger = [this](float v) {
            // A bar is full at 1 and anything above is cut. Hunger starts at 0.2, low enough for
            // the exact amount granted to show.
            hunger = std::min(1.f, hunger + v);
            return true;
        };
        link.addThirst = [this](float v) {
            thirst = std::min(1.f, thirst + v);
            return true;
        };
        link.addPower = [this](int v) {
            power += v;
            return true;
        };
        load([this](engine::Scene& s) {
            init = &s.createObject("InitDeal").addComponent<meta::InitDeal>();
            deal = &s.createObject("RewardDeal").addComponent<meta::RewardDeal>();
            shop = &s.createObject("Shop").addComponent<meta::ShopManager>();
            shop->momeyText = &s.createObject("money").addComponent<engine::Text>();
            fonk = &s.createObject("Fonk").addComponent<meta::rewardedFonk>();
            fonk->text_ads = &s.createObject("t0").addComponent<engine::Text>();
            fonk->text_ads1 = &s.createObject("t1").addComponent<engine::Text>();
            fonk->schet = &s.createObject("schet");
            fonk->schet1 = &s.createObject("schet1");
            am = &s.createObject("PowerButton").addComponent<meta::rewardAm>();
            am->button = am->object();
            // These three identifiers pay through listeners registered under their name; hungry,
            // water and money get no listener here and still pay.
            deal->onReward["fonk"].add([this] { fonk->onRewardedVideoFinished(); });
            deal->onReward["fonk1"].add([this] { fonk->onRewardedVideoFinished1(); });
            deal->onReward["power"].add([this] { am->onRewardedVideoFinished(); });
        });
        runtime.run(2, meta_test::kDt);
    }
    // Returns after the video has closed only if seconds exceeds the video length in the settings;
    // a test with longer or failing ads has to pass its own time.
    void watch(const char* id, double seconds = 1.2) {
        deal->ShowRewardAds(id);
        runSeconds(seconds);
    }
    float hunger = 0.2f, thirst = 0.8f;
    int power = 50;
    meta::InitDeal* init = nullptr;
    meta::RewardDeal* deal = nullptr;
    meta::ShopManager* shop = nullptr;
    meta::rewardedFonk* fonk = nullptr;
    meta::rewardAm* am = nullptr;
};

TEST(RewardDeal, InitialisesTheNetworkWithTheSettingsKey) {
    AdScene f;
    f.build();
    EXPECT_TRUE(f.network->initialized());
    EXPECT_EQ(f.network->appKey(), std::string(48, 'c'));
    EXPECT_EQ(meta::RewardDeal::instance, f.deal);
    EXPECT_EQ(meta::InitDeal::instance, f.init);
}

// One scene takes all the rewards in turn, so the sums build up: hunger 0.2 to 0.7, two money
// videos to 200 coins, power 50 to 80, and five videos shown in total.
TEST(RewardDeal, EveryIdentifierGrantsItsRewardWhenTheVideoCloses) {
    AdScene f;
    f.build();
    f.watch("hungry");
    EXPECT_FLOAT_EQ(f.hunger, 0.7f);
    f.watch("water");
    EXPECT_FLOAT_EQ(f.thirst, 1.f);  // 0.8 ends full
    f.watch("money");
    f.watch("money");
    EXPECT_EQ(f.shop->money, 200);
    EXPECT_EQ(f.shop->momeyText->text, "200");
    EXPECT_EQ(meta::saved::money(f.store()), 200) << "stored at once: leaving the shop keeps them";
    f.watch("power");
    EXPECT_EQ(f.power, 80);
    EXPECT_FALSE(f.am->object().activeSelf());
    EXPECT_EQ(f.network->videosShown(), 5);
}

// With autoClose off the five-second video stays open until closeOverlay() ends it after half a
// second, and the reward is still paid.
TEST(RewardDeal, AVideoClosedEarlyStillPaysOnceAndAStrayCloseGrantsNothing) {
    AdScene f({.videoSeconds = 5.f, .autoClose = false});
    f.build();
    f.deal->ShowRewardAds("water");
    f.runSeconds(0.5);
    f.network->closeOverlay();
    f.runSeconds(0.1);
    EXPECT_FLOAT_EQ(f.thirst, 1.f);
    // Emptied first because a full bar would hide a second grant: it is capped at 1 either way.
    f.thirst = 0.f;
    engine::log::Capture log;
    // No video was asked for since the last payment, so this close has no identifier to pay for,
    // even though it reports a finished video.
    f.deal->onRewardedVideoClosed(true);
    EXPECT_FLOAT_EQ(f.thirst, 0.f);
    EXPECT_TRUE(log.contains("no reward"));
}

// One way for the network to fail, with the log text that failure must leave.
struct FailureCase {
    const char* name;
    engine::SimulatedAdSettings ads;
    const char* logged;  // nullptr: nothing in particular
};

class NetworkFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(NetworkFailure, GrantsNothingAndLeavesTheGameRunning) {
    const FailureCase& c = GetParam();
    AdScene f(c.ads);
    // Opened before build() so that lines logged while the components start, such as a failed
    // load, are caught too.
    engine::log::Capture log;
    f.build();
    f.watch("money", 3.0);
    f.watch("hungry", 3.0);
    EXPECT_EQ(f.shop->money, 0);
    EXPECT_FLOAT_EQ(f.hunger, 0.2f);
    EXPECT_FALSE(f.network->showing());
    if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    // A failure must not stop the frames or move the game on: the fixture's scene 10 is still the
    // active one.
    f.runtime.run(5, meta_test::kDt);  // the frame loop goes on
    EXPECT_EQ(f.runtime.activeSceneIndex(), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkFailure,
                         ::testing::Values(FailureCase{"NoFill", {.fill = false}, "Video failed"},
                                           FailureCase{"FailToLoad", {.failToLoad = true}, "Video failed"},
                                           FailureCase{
                                               "FailToShow", {.failToShow = true}, "Video show failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the bare fixture, which sets no office link callbacks and has no shop, so each video plays
// to its end and then finds nobody to pay.
TEST(RewardDeal, NoOfficeOrShopInTheSceneSkipsTheRewardWithALogLine) {
    MetaFixture f;
    meta::RewardDeal* deal = nullptr;
    f.load([&](engine::Scene& s) { deal = &s.createObject("RewardDeal").addComponent<meta::RewardDeal>(); });
    f.runtime.run(2, meta_test::kDt);
    engine::log::Capture log;
    for (const char* id : {"hungry", "water", "money"}) {
        deal->ShowRewardAds(id);
        f.runSeconds(1.2);
    }
    EXPECT_TRUE(log.contains("no office hunger bar"));
    EXPECT_TRUE(log.contains("no office thirst bar"));
    EXPECT_TRUE(log.contains("no skin shop"));
}

// The stored counts, 2 and 4, are each one video short of their gates at 3 and 5, so a single
// video opens each gate.
TEST(rewardedFonk, TheGatedButtonsOpenTheirScenesAfterThreeAndFiveVideos) {
    AdScene f;
    meta::saved::setFonk(f.store(), 2);
    meta::saved::setFonk1(f.store(), 4);
    f.build();
    EXPECT_EQ(f.fonk->text_ads->text, "2");
    EXPECT_TRUE(f.fonk->schet->activeSelf());
    f.fonk->showAd();  // asks for a video
    f.runSeconds(1.2);
    EXPECT_EQ(f.fonk->ads, 3);
    EXPECT_EQ(meta::saved::fonk(f.store()), 3);
    EXPECT_EQ(f.fonk->text_ads->text, "3");
    EXPECT_FALSE(f.fonk->schet->activeSelf());
    // The video that completes the count only hides the counter; the scene stays until the button
    // is pressed again.
    EXPECT_EQ(f.runtime.activeSceneIndex(), 10);

    f.fonk->showAd2();
    f.runSeconds(1.2);
    EXPECT_EQ(f.fonk->ads1, 5);
    EXPECT_FALSE(f.fonk->schet1->activeSelf());

    f.fonk->deletekey();
    EXPECT_FALSE(f.store().has("fonk"));
    EXPECT_FALSE(f.store().has("fonk1"));
    EXPECT_EQ(f.fonk->ads, 3);  // the counts stay until the next start
    // The count in memory is still 5 although its key was deleted, so this press loads scene 2 at
    // once instead of asking for a video.
    f.fonk->showAd2();
    f.runtime.run(1, meta_test::kDt);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 2);
}

TEST(InitDeal, LogsTheCallbacksItReceivesAndShowsInterstitials) {
    MetaFixture f;
    meta::InitDeal* init = nullptr;
    f.load([&](engine::Scene& s) { init = &s.createObject("InitDeal").addComponent<meta::InitDeal>(); });
    engine::log::Capture log;
    f.runtime.run(2, meta_test::kDt);
    EXPECT_TRUE(log.contains("Video loaded"));
    init->ShowInterAds();
    EXPECT_EQ(f.network->interstitialsShown(), 1);
    f.runSeconds(1.2);
    // Shown on the network directly, as this scene has no RewardDeal; the logged lines therefore
    // come from the callbacks that InitDeal receives.
    f.network->showRewardedVideo();
    f.runSeconds(1.2);
    for (const char* line : {"Video shown", "Reward: 1 reward", "Video closed"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST(InitDeal, AMalformedKeyLeavesAdsOffWithoutACrash) {
    MetaFixture f;
    engine::log::Capture log;
    f.load([&](engine::Scene& s) {
        auto& init = s.createObject("InitDeal").addComponent<meta::InitDeal>();
        // Set after addComponent but before the first frame, which is when the key is checked.
        init.APP_KEY = "not-a-key";
    });
    f.runtime.run(2, meta_test::kDt);
    EXPECT_FALSE(f.network->initialized());
    EXPECT_TRUE(log.contains("application key"));
    meta::InitDeal::instance->ShowInterAds();
    EXPECT_EQ(f.network->interstitialsShown(), 0);
}

// Each bad field costs one log line and leaves its neighbours intact: the numeric key, the link
// without a url and the scene given as text make three.
TEST(GameSettings, MalformedFieldsKeepTheirDefaults) {
    engine::log::Capture log;
    auto s = meta::GameSettings::fromJson(
        R"({"adAppKey": 5, "adTestingMode": true, "links": [{"caption": "x"}, {"caption": "y", "url": "https://e.com"}],
            "villageNightScene": "five"})");
    EXPECT_EQ(s.adAppKey, "");
    EXPECT_TRUE(s.adTestingMode);
    ASSERT_EQ(s.links.size(), 1u);
    EXPECT_EQ(s.links[0].url, "https://e.com");
    EXPECT_EQ(s.villageNightScene, -1);
    EXPECT_EQ(log.lineCount(), 3);
    // Text that is not JSON at all gives plain defaults too. It is parsed after the line count, so
    // whatever it logs does not disturb the three.
    EXPECT_EQ(meta::GameSettings::fromJson("not json").adAppKey, "");
}

}  // namespace
