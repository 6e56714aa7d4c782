// The menu side of the shipped office nights (scenes 1, 2 and 3): rewarded videos behind
// the monitor's reward buttons and the power button, the pause, and the interstitials at
// 2, 3 and 4 AM, after a win, a death or a power-out, on the simulated network.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/office_door_controls.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/platform/display_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "localization/pause_menu.h"
#include "meta/init_deal.h"
#include "meta/reward_deal.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "shipped_game.h"

namespace {

using meta_test::ShippedGame;
using meta_test::ShippedGameTest;
constexpr float kDt = ShippedGame::kDt;

// Common base of the plain tests here and of the parameterized suites below, which add their case
// type to it.
class OfficeMeta : public ShippedGameTest {};

// Looks the instance up on every call, so it follows the night now loaded. There is no null check:
// an office scene must be running.
office::EnergyGG& clock() {
    return *office::EnergyGG::instance;
}
// Has the same precondition as clock(): call it only while an office night is loaded.
office::CCTV& monitor() {
    return *office::CCTV::instance;
}

// Ends the current hour on the next frame.
void nextHour(ShippedGame& game) {
    // Fills the hour's timer so that the single frame after it advances am by one. Anything tied
    // to the change of hour, such as an interstitial, has happened when this returns.
    clock().timer_am = clock().speed_am;
    game.runtime.run(1, kDt);
}

TEST_F(OfficeMeta, EveryOfficeNightCarriesTheAdComponentsThePauseTheSettingsAndTheTexts) {
    for (int scene : {1, 2, 3}) {
        ShippedGame game(saveFile());
        // Saved before the scene starts, because the night applies the stored quality while it
        // loads.
        meta::saved::setQuality(game.store(), 1);
        // The capture has to exist before start(), since missing labels or unbound reward buttons
        // are logged while the scene sets itself up.
        engine::log::Capture log;
        game.start(scene);
        EXPECT_FALSE(log.contains("office texts")) << log.text();    // every label found and localized
        EXPECT_FALSE(log.contains("office rewards")) << log.text();  // both reward buttons bound
        EXPECT_EQ(engine::DisplaySettings::of(game.runtime).qualityLevel(), 1) << "the player's choice";
        EXPECT_EQ(engine::DisplaySettings::of(game.runtime).targetFrameRate(), 120);
        ASSERT_NE(office::EnergyGG::instance, nullptr) << scene;
        EXPECT_NE(meta::InitDeal::instance, nullptr) << scene;
        EXPECT_NE(meta::RewardDeal::instance, nullptr) << scene;
        EXPECT_NE(localization::pause_menu::instance, nullptr) << scene;
        EXPECT_TRUE(game.ads->initialized()) << scene;
        EXPECT_EQ(game.ads->appKey().size(), 48u) << "the key comes from the settings file";
        EXPECT_EQ(game.caption("CamButton"), "CAMERAS") << scene;
    }
}

// The menu side's canvas lies above the office's: none of its buttons may sit on an office
// control (those the window adds included), or that control could never be tapped. The
// pause panel covers them all on purpose.
TEST_F(OfficeMeta, TheMenuSideCoversNoOfficeControl) {
    ShippedGame game(saveFile());
    game.start(1);
    // Adds the window's own buttons before the targets are collected; otherwise the overlap check
    // would miss them.
    ASSERT_EQ(desktop::addOfficeDoorControls(game.runtime.scene()), 4)
        << "the window's door and light buttons";
    // Walks the tree depth first with an explicit stack and lists the objects that take pointer
    // events. Inactive ones are included, so a button hidden at the start is checked too.
    auto pointerTargets = [&](const engine::Object& root) {
        std::vector<const engine::Object*> found;
        std::vector<const engine::Object*> stack{&root};
        while (!stack.empty()) {
            const engine::Object* o = stack.back();
            stack.pop_back();
            // Skipping here happens before the children are pushed, so the whole pause panel drops
            // out and not just its root.
            if (o->name() == "PausePanel") continue;
            for (const auto& c : o->components())
                if (c->handlesPointerEvents()) {
                    found.push_back(o);
                    // One component that takes taps is enough; stopping here keeps an object from
                    // being listed twice.
                    break;
                }
            for (const engine::Object* child : o->children()) stack.push_back(child);
        }
        return found;
    };
    const auto ours = pointerTargets(game.find("OfficeMetaCanvas"));
    const auto office = pointerTargets(game.find("TotalCanvas"));
    // The minimum sizes keep the test from passing on empty lists if a canvas were to lose its
    // controls.
    ASSERT_GE(ours.size(), 2u);
    ASSERT_GE(office.size(), 20u);
    for (const engine::Object* a : ours)
        for (const engine::Object* b : office) {
            const engine::Rect ra = engine::layoutRectOf(*a), rb = engine::layoutRectOf(*b);
            // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
            // spans of 0 to 10 and 10 to 20 merely touch and are accepted.
            const bool overlap =
                ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y && rb.min.y < ra.max.y;
            EXPECT_FALSE(overlap) << a->name() << " covers " << b->name();
        }
}

// The bar is named by a pointer to member because the monitor does not exist yet when the cases
// are built; the test applies it to the live instance.
struct BarCase {
    const char* name;
    const char* button;
    engine::Ref<engine::Image> office::CCTV::*bar;
};

class NeedsReward : public OfficeMeta, public ::testing::WithParamInterface<BarCase> {};

TEST_P(NeedsReward, ALowBarOffersItsVideoAndTheVideoFillsItByHalf) {
    const BarCase& c = GetParam();
    ShippedGame game(saveFile());
    game.start(1);
    engine::Image& bar = *(monitor().*c.bar);
    bar.setFillAmount(0.5f);
    // More than a second of play passes after each change of the bar before the button is looked
    // at, as the offer need not follow in the same frame.
    game.runSeconds(1.1);
    EXPECT_FALSE(game.click(c.button)) << "offered only at a quarter or less";

    bar.setFillAmount(0.2f);
    game.runSeconds(1.1);
    ASSERT_TRUE(game.click(c.button));
    EXPECT_TRUE(game.ads->showing());
    game.runSeconds(1.2);
    EXPECT_FALSE(game.ads->showing());
    // The video adds half a bar to what is left: 0.2 + 0.5 = 0.7. The tolerance covers what drains
    // while the video runs.
    EXPECT_NEAR(bar.fillAmount(), 0.7f, 0.02f);
    game.runSeconds(1.1);
    EXPECT_FALSE(game.active(c.button)) << "above a quarter again";
    EXPECT_EQ(game.scene(), 1);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Bars, NeedsReward,
                         ::testing::Values(BarCase{"Hunger", "HungerRewardButton", &office::CCTV::golod_bar},
                                           BarCase{"Thirst", "ThirstRewardButton", &office::CCTV::zhazh_bar}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeMeta, ThePowerVideoAddsThirtyOnceAndHidesItsButton) {
    ShippedGame game(saveFile());
    game.start(3);
    const int before = clock().power;
    ASSERT_TRUE(game.click("RewardPowerButton"));
    game.runSeconds(1.2);
    // With 100 points before the video, 129 or more passes. Only a lower bound is checked, and the
    // label is then compared with the clock's actual value.
    EXPECT_GE(clock().power, before + 30 - 1);  // the doors and monitor may have used a point
    EXPECT_FALSE(game.active("RewardPowerButton"));
    EXPECT_EQ(game.text("PowerLabel"), std::to_string(clock().power));
}

struct FailureCase {
    const char* name;
    engine::SimulatedAdSettings ads;
};

class OfficeNetworkFailure : public OfficeMeta, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OfficeNetworkFailure, NoRewardAndTheNightGoesOn) {
    engine::SimulatedAdSettings ads = GetParam().ads;
    // The parameter is constant, so a copy gets the short video length. A video that did play
    // would then be over within the two seconds waited below, and its reward would show.
    ads.videoSeconds = 1.f;
    ShippedGame game(saveFile(), ads);
    game.start(1);
    monitor().golod_bar->setFillAmount(0.2f);
    game.runSeconds(1.1);
    const int power = clock().power;
    // Both rewards are requested back to back, so one failing network must leave the bar and the
    // power without their bonus.
    ASSERT_TRUE(game.click("HungerRewardButton"));
    ASSERT_TRUE(game.click("RewardPowerButton"));
    const float hourTimer = clock().timer_am;
    game.runSeconds(2.0);
    EXPECT_FALSE(game.ads->showing());
    // The bar must be below its starting value, not just unfilled: hunger goes on draining while
    // the request fails.
    EXPECT_LT(monitor().golod_bar->fillAmount(), 0.2f);
    EXPECT_LE(clock().power, power);
    EXPECT_TRUE(game.active("RewardPowerButton")) << "still on offer";
    // Two seconds were played, so a gain of over 1.9 shows that the failed request never held the
    // clock.
    EXPECT_GT(clock().timer_am, hourTimer + 1.9f) << "the clock keeps running";
    EXPECT_EQ(game.runtime.time().timeScale(), 1.f);
    EXPECT_EQ(game.scene(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfficeNetworkFailure,
                         ::testing::Values(FailureCase{"NoFill", {.fill = false}},
                                           FailureCase{"FailToLoad", {.failToLoad = true}},
                                           FailureCase{"FailToShow", {.failToShow = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NightCase {
    const char* name;
    int scene;
    int interstitials;  // over the whole won night
    int after;          // the scene the win leads to
};

class WonNight : public OfficeMeta, public ::testing::WithParamInterface<NightCase> {};

TEST_P(WonNight, InterstitialsAtTwoThreeAndFourAndWithTheLevelAdvance) {
    const NightCase& c = GetParam();
    ShippedGame game(saveFile());
    game.start(c.scene);
    // Ends five hours one at a time. The hours 2, 3 and 4 each add one interstitial; 1 and 5 add
    // none, which the count taken before each step proves.
    for (int hour = 1; hour <= 5; ++hour) {
        const int before = game.ads->interstitialsShown();
        nextHour(game);
        ASSERT_EQ(clock().am, hour);
        const bool placement = hour >= 2 && hour <= 4;
        EXPECT_EQ(game.ads->interstitialsShown(), before + (placement ? 1 : 0)) << hour << " AM";
        EXPECT_EQ(game.ads->showing(), placement) << hour << " AM";
        // The night runs on under the overlay, and the overlay goes away by itself.
        const float timer = clock().timer_am;
        // The two waits make 0.7 seconds: the first shows the timer advancing beneath the overlay,
        // and by the end of the second the overlay has closed.
        game.runSeconds(0.3);
        EXPECT_GT(clock().timer_am, timer + 0.25f);
        game.runSeconds(0.4);
        EXPECT_FALSE(game.ads->showing());
    }
    nextHour(game);
    EXPECT_TRUE(clock().winGame);
    EXPECT_EQ(game.ads->interstitialsShown(), c.interstitials);
    game.runSeconds(10.2);
    EXPECT_EQ(game.scene(), c.after);
}

// The first and later nights show three interstitials on the hour and one with the level advance,
// four in all. A custom night does not advance the level, so it stops at three.
INSTANTIATE_TEST_SUITE_P(Nights, WonNight,
                         ::testing::Values(NightCase{"FirstNight", 3, 4, 0}, NightCase{"LaterNight", 1, 4, 0},
                                           NightCase{"CustomNight", 2, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class FailingInterstitials : public OfficeMeta, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingInterstitials, ShowNothingAndTheNightRunsToItsWin) {
    ShippedGame game(saveFile(), GetParam().ads);
    game.start(3);
    // The sixth step is the win itself, so the interstitial that goes with the level advance is
    // made to fail as well.
    for (int hour = 1; hour <= 6; ++hour) {
        nextHour(game);
        EXPECT_FALSE(game.ads->showing()) << hour << " AM";
        game.runSeconds(0.2);
    }
    EXPECT_TRUE(clock().winGame);
    EXPECT_EQ(game.ads->interstitialsShown(), 0);
    // The level is stored even though its interstitial could not be shown; progress does not wait
    // for the network.
    EXPECT_EQ(meta::saved::level(game.store()), 2);
    game.runSeconds(10.2);
    EXPECT_EQ(game.scene(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingInterstitials,
                         ::testing::Values(FailureCase{"NoFill", {.fill = false}},
                                           FailureCase{"FailToShow", {.failToShow = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeMeta, AnOverlayLeftOpenNeitherStopsTheNightNorStacks) {
    // Without automatic closing the overlay stays up until the test closes it, which lets the next
    // hour arrive while it is still showing.
    ShippedGame game(saveFile(), {.interstitialSeconds = 0.5f, .autoClose = false});
    game.start(1);
    nextHour(game);
    nextHour(game);  // 2 AM
    ASSERT_TRUE(game.ads->showing());
    nextHour(game);  // 3 AM while the 2 AM overlay is still up: no second one on top
    EXPECT_EQ(game.ads->interstitialsShown(), 1);
    EXPECT_EQ(clock().am, 3);
    game.ads->closeOverlay();
    nextHour(game);  // 4 AM
    // The count goes from 1 to 2, not 3: the 3 AM placement was dropped and not kept for later.
    EXPECT_EQ(game.ads->interstitialsShown(), 2);
    EXPECT_TRUE(game.ads->showing());
}

struct EndCase {
    const char* name;
    // A plain function pointer, so the cases pass lambdas without captures. They reach the night
    // through clock() and monitor() and may run only after the scene has started.
    void (*end)();
    int deathsCounted;
};

class LostNight : public OfficeMeta, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LostNight, AnInterstitialJustBeforeTheMenuThatLeavesTheMenuUsable) {
    const EndCase& c = GetParam();
    ShippedGame game(saveFile());
    game.start(1);
    c.end();
    const int before = game.ads->interstitialsShown();
    int frames = 0;
    // The limit is 2400 frames, 40 seconds at 60 frames a second. A sequence that never ends then
    // fails the scene check below and does not hang the test.
    while (game.scene() == 1 && frames < 40 * 60) {
        // Checked before every frame, so the only frame that may raise the count is the one that
        // leaves the office.
        EXPECT_EQ(game.ads->interstitialsShown(), before) << "shown before the end of the sequence";
        game.runtime.run(1, kDt);
        ++frames;
    }
    ASSERT_EQ(game.scene(), 0);
    EXPECT_EQ(game.ads->interstitialsShown(), before + 1);
    EXPECT_TRUE(game.ads->showing()) << "the overlay comes up over the menu";
    EXPECT_EQ(meta::saved::deathCount(game.store()), c.deathsCounted);
    game.runSeconds(0.6);
    EXPECT_FALSE(game.ads->showing());
    ASSERT_TRUE(game.click("NewGameButton"));
    EXPECT_TRUE(game.active("Newspaper"));
}

INSTANTIATE_TEST_SUITE_P(Ends, LostNight,
                         ::testing::Values(EndCase{"Death", [] { monitor().deathGG(); }, 1},
                                           EndCase{"PowerOut",
                                                   [] {
                                                       // The flag is set before gameOver() is called, so
                                                       // the sequence begins with the power already gone.
                                                       // This end is not counted as a death, while the
                                                       // monitor's own death adds one.
                                                       clock().no_energy = true;
                                                       clock().gameOver();
                                                   },
                                                   0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeMeta, PauseStopsTheNightAndItsPanelTakesTheTaps) {
    ShippedGame game(saveFile());
    game.start(1);
    ASSERT_TRUE(game.click("PauseButton"));
    EXPECT_EQ(game.runtime.time().timeScale(), 0.f);
    EXPECT_TRUE(engine::AudioBackend::of(game.runtime).paused());
    EXPECT_TRUE(game.active("PausePanel"));
    const float timer = clock().timer_am;
    game.runSeconds(1.0);
    // Exact equality is right here: with a time scale of 0 each frame adds nothing to the timer.
    EXPECT_EQ(clock().timer_am, timer);

    // A tap on the office's camera button lands on the pause panel.
    engine::Object& cameras = game.find("CamButton");
    const auto* canvas = cameras.getComponentInParent<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    // Layout rectangles are in canvas units and the hit test works on the screen, so the button's
    // centre is converted first.
    const glm::vec2 at = canvas->canvasToScreen(engine::layoutRectOf(cameras).center(), engine::screenSize());
    const engine::Object* hit = engine::EventSystem::of(game.runtime).hitTest(at);
    ASSERT_NE(hit, nullptr);
    // The topmost target may be the panel or something inside it; either one keeps the tap from
    // the camera button.
    EXPECT_TRUE(hit->name() == "PausePanel" || hit->isDescendantOf(game.find("PausePanel"))) << hit->name();

    ASSERT_TRUE(game.click("PauseResumeButton"));
    EXPECT_EQ(game.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(game.active("PausePanel"));
    game.runSeconds(0.5);
    EXPECT_GT(clock().timer_am, timer);

    // Leaves the night while it is still paused. Time and sound have to be released on the way
    // out, or the menu would come up frozen and silent.
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(game.click("PauseExitButton"));
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.scene(), 0);
    EXPECT_EQ(game.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioBackend::of(game.runtime).paused());
}

}  // namespace
