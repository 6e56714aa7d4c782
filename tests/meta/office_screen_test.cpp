// The office night's interface as a player meets it in a window, in every state the night
// can show and in both languages: controls shown together never overlap, no label sits on
// a control or on another label, a tap anywhere on a control reaches it, every number has
// a caption and every text fits its label.
// Then the tutorial's panel and button, and what the pause and power buttons do once the
// night is over.
#include "office_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/key_bindings.h"
#include "engine/input/input.h"
#include "engine/platform/key_shortcut.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "localization/pause_menu.h"
#include "looks/office/office_look.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_guide.h"

namespace {

using meta_test::ShippedGame;
using meta_test::ShippedGameTest;

office::CCTV& monitor() {
    return *office::CCTV::instance;
}
office::Pirozhok& kitchen() {
    return *office::Pirozhok::instance;
}
office::EnergyGG& clock() {
    return *office::EnergyGG::instance;
}

// A fingertip's target on a phone, and the gap between two, in window pixels.
constexpr float kFingerPixels = 48.f;
constexpr float kGapPixels = 8.f;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

void shape(ShippedGame& g) {
    meta_test::turnView(g, 2);  // the kitchen behind
    ASSERT_TRUE(g.click("PirogButton"));
    g.runSeconds(1.5);
}
void chop(ShippedGame& g) {
    ASSERT_TRUE(g.click("RubkaButton"));
    g.runSeconds(1.5);
}
void bakeAShapedBatch(ShippedGame& g) {
    shape(g);
    ASSERT_TRUE(g.click("StopShapingButton"));
    g.runSeconds(3.2);
}
void lowNeeds(ShippedGame& g) {
    monitor().golod_bar->setFillAmount(0.2f);
    monitor().zhazh_bar->setFillAmount(0.2f);
    g.runSeconds(1.1);  // the needs tick offers the videos
}
void windingDown() {
    office::TimerShkatulka::instance->timerImage->setFillAmount(0.15f);
}
// The kitchen's shelf (water, cucumbers), two turns from the TV.
void toTheKitchen(ShippedGame& g) {
    meta_test::turnView(g, 2);
}
// The enemy stands at a camera the player watches, with pies, water and a cucumber to feed.
void enemyOnScreen(ShippedGame& g, int camera) {
    toTheKitchen(g);
    ASSERT_TRUE(g.click("CucumberButton"));
    meta_test::turnView(g, -2);
    meta_test::openMonitor(g);
    monitor().GromdalPosition(camera);
    monitor().ToggleCamera(camera);
    g.runSeconds(0.5);
    ASSERT_TRUE(g.active("FeedCucumberButton"));
}
void powerOut() {
    clock().no_energy = true;
    clock().gameOver();
}

struct ScreenCase {
    const char* name;
    int night;
    void (*reach)(ShippedGame&);
    std::vector<const char*> shown;        // controls this state is about, seen and reachable
    std::vector<const char*> hidden = {};  // controls and texts it must not show
};

// The window the night is seen in: its language and its shape in pixels.
struct Display {
    const char* name;
    localization::Language language;
    glm::vec2 screen;
    bool phone = false;           // a phone held in landscape: every control a fingertip's target
    meta_test::SafeArea inset{};  // its rounded corners and notch, window pixels
};

class OfficeScreen : public ShippedGameTest,
                     public ::testing::WithParamInterface<std::tuple<ScreenCase, Display>> {
  protected:
    void TearDown() override {
        engine::setScreenSize({1920.f, 1080.f});  // what every other headless test assumes
        engine::setSafeAreaInsets({});
        ShippedGameTest::TearDown();
    }
};

TEST_P(OfficeScreen, ShowsItsControlsApartAndEveryNumberCaptioned) {
    const auto& [c, display] = GetParam();
    localization::Localization::setLanguageOverride(display.language);
    engine::setScreenSize(display.screen);
    engine::setSafeAreaInsets(display.inset);
    auto game = meta_test::playOfficeNight(saveFile(), c.night);
    c.reach(*game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(joined(meta_test::screenFaults(game->runtime)), "");
    if (display.phone)
        EXPECT_EQ(joined(meta_test::tapTargetFaults(game->runtime, kFingerPixels, kGapPixels, display.inset)),
                  "");
    const auto shown = meta_test::shownControls(game->runtime);
    for (const char* name : c.shown)
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end())
            << name << " is not on the screen";
    const auto anywhere = meta_test::shownOver(game->runtime, {{-1e5f, -1e5f}, {1e5f, 1e5f}});
    for (const char* name : c.hidden)
        EXPECT_EQ(std::find(anywhere.begin(), anywhere.end(), name), anywhere.end())
            << name << " is on the screen";
}

const ScreenCase kScreens[] = {
    ScreenCase{"Room",
               1,
               [](ShippedGame&) {},
               {"CamButton", "LeftDoorControl", "RightLightControl", "HideButton", "TutorButton",
                "PauseButton", "RewardPowerButton", "LookLeftButton", "LookRightButton"},
               {"PirogButton", "RubkaButton", "WaterButton", "CucumberButton", "WaterBarCaption"}},
    // Each station shows its own controls: the kitchen its pies, water and cucumbers.
    ScreenCase{
        "FacingTheKitchen",
        1,
        toTheKitchen,
        {"PirogButton", "WaterButton", "StopWaterButton", "CucumberButton", "HideButton", "LeftDoorControl"},
        {"CamButton", "RubkaButton"}},
    ScreenCase{"FacingRight",
               2,
               [](ShippedGame& g) { meta_test::turnView(g, 1); },
               {"LookLeftButton", "LookRightButton"}},
    ScreenCase{
        "FacingTheChoppingBlock", 2, [](ShippedGame& g) { meta_test::turnView(g, -1); }, {"RubkaButton"}},
    ScreenCase{"Shaping", 1, shape, {"PirogButton", "StopShapingButton"}},
    // Shaping goes on while the player chops: the block's panel alone is seen.
    ScreenCase{"ShapingAndChoppingAndDrawingWater",
               1,
               [](ShippedGame& g) {
                   shape(g);
                   ASSERT_TRUE(g.click("WaterButton"));
                   meta_test::turnView(g, -3);  // from the kitchen round to the chopping block
                   chop(g);
                   g.runSeconds(0.2);
                   ASSERT_TRUE(g.active("ShapingHint") && g.active("ChoppingHint") &&
                               g.active("DrawingWaterHint"));
               },
               {"StopChoppingButton", "RubkaButton"},
               {"StopShapingButton", "ShapingHint", "BatchLabel", "WaterButton", "CamButton", "PirogButton"}},
    // And the other way round: chopping goes on while the player shapes.
    ScreenCase{"ChoppingAndThenShaping",
               1,
               [](ShippedGame& g) {
                   meta_test::turnView(g, -1);
                   chop(g);
                   meta_test::turnView(g, -1);  // from the block on to the kitchen
                   ASSERT_TRUE(g.click("PirogButton"));
                   g.runSeconds(1.5);
                   ASSERT_TRUE(kitchen().rubka && kitchen().lepka);
               },
               {"StopShapingButton", "PirogButton"},
               {"StopChoppingButton", "ChoppingHint", "ChoppedLabel"}},
    ScreenCase{"IntoTheStoveWhileLoadingIt",
               1,
               [](ShippedGame& g) {
                   shape(g);
                   meta_test::turnView(g, -3);
                   chop(g);
                   ASSERT_TRUE(g.click("StopChoppingButton"));
                   g.runtime.frame(ShippedGame::kDt);
                   ASSERT_TRUE(g.click("StopShapingButton"));
                   g.runSeconds(0.2);
                   ASSERT_TRUE(g.active("BakeHint") && g.active("LoadingStoveHint"));
               },
               {}},
    ScreenCase{"BakingWithAnEmptyStove",
               1,
               [](ShippedGame& g) {
                   bakeAShapedBatch(g);
                   kitchen().drova = 0;
                   g.runSeconds(0.3);
                   ASSERT_TRUE(g.active("NoFirewoodWarning") && g.active("BakingCaption"));
               },
               {}},
    ScreenCase{"BakedAndWaitingToBeHandedIn",
               1,
               [](ShippedGame& g) {
                   bakeAShapedBatch(g);
                   kitchen().bakeBar->setFillAmount(0.995f);
                   g.runSeconds(0.5);
                   ASSERT_FALSE(g.click("PirogButton"));  // no second batch while the first waits
                   g.runSeconds(1.5);
               },
               {"HandInButton", "PirogButton"}},
    ScreenCase{"WaterDrawnWithLowNeedsAndACucumber",
               1,
               [](ShippedGame& g) {
                   kitchen().waterCount = 9;
                   toTheKitchen(g);
                   ASSERT_TRUE(g.click("WaterButton"));
                   ASSERT_TRUE(g.click("CucumberButton"));
                   lowNeeds(g);
                   windingDown();
                   g.runSeconds(0.4);
                   ASSERT_TRUE(g.active("WaterStoppedHint") && g.active("CucumberIcon") &&
                               g.active("MusicBoxWarning"));
               },
               {"HungerRewardButton", "ThirstRewardButton"}},
    ScreenCase{"GenaAtTheWindow",
               2,
               [](ShippedGame& g) {
                   g.find("GenaHint").setActive(true);
                   windingDown();
                   g.runSeconds(0.4);
               },
               {}},
    ScreenCase{"Hiding",
               2,
               [](ShippedGame& g) {
                   g.find("HideButton").getComponent<office::HideControl>()->press();
                   g.runSeconds(0.5);
                   ASSERT_TRUE(monitor().isHideGG);
               },
               {"HideButton"}},
    ScreenCase{"Monitor",
               1,
               [](ShippedGame& g) { meta_test::openMonitor(g); },
               {"CamButton0", "CamButton8", "CloseTVButton", "PauseButton"}},
    ScreenCase{"FeedingWithLowNeedsPoisoned",
               1,
               [](ShippedGame& g) {
                   enemyOnScreen(g, 3);
                   lowNeeds(g);
                   monitor().ktOtrav->setActive(true);
                   windingDown();
                   g.runSeconds(0.4);
               },
               {"FeedPieButton", "GiveWaterButton", "FeedCucumberButton", "HungerRewardButton"}},
    ScreenCase{"FeedingAtTheMusicBox",
               1,
               [](ShippedGame& g) {
                   enemyOnScreen(g, 8);
                   windingDown();
                   g.runSeconds(0.4);
               },
               {"MusicBoxButton", "FeedPieButton", "FeedCucumberButton", "CamButton8"}},
    ScreenCase{"Guide", 1, [](ShippedGame& g) { ASSERT_TRUE(g.click("TutorButton")); }, {"GuideCloseButton"}},
    // Opened at the keyboard, its sections name keys: their texts fit too.
    ScreenCase{"GuideByTheKeys",
               1,
               [](ShippedGame& g) {
                   engine::Input::of(g.runtime).tapKey(engine::Key::I);
                   g.runtime.frame(ShippedGame::kDt);
                   ASSERT_TRUE(g.active("GuidePanel"));
               },
               {"GuideCloseButton"}},
    ScreenCase{"GuideFromThePauseOnTheMonitor",
               2,
               [](ShippedGame& g) {
                   meta_test::openMonitor(g);
                   ASSERT_TRUE(g.click("PauseButton"));
                   ASSERT_TRUE(g.click("PauseGuideButton"));
               },
               {"GuideCloseButton"}},
    ScreenCase{"Pause",
               1,
               [](ShippedGame& g) { ASSERT_TRUE(g.click("PauseButton")); },
               {"PauseResumeButton", "PauseExitButton"}},
    ScreenCase{"PowerOutInTheDark",
               2,
               [](ShippedGame& g) {
                   powerOut();
                   g.runSeconds(12.2);
                   ASSERT_TRUE(g.active("GromdalDark"));
               },
               {}},
    ScreenCase{"Jumpscare",
               2,
               [](ShippedGame& g) {
                   monitor().deathGG();
                   g.runSeconds(1.0);
               },
               {}},
    ScreenCase{"DeathScreen",
               2,
               [](ShippedGame& g) {
                   monitor().deathGG();
                   g.runSeconds(3.5);
               },
               {}},
    ScreenCase{"WinScreen",
               2,
               [](ShippedGame& g) {
                   clock().am = 5;
                   clock().timer_am = clock().speed_am;
                   g.runSeconds(0.5);
                   ASSERT_TRUE(g.active("WinScreen"));
               },
               {}},
};

// The layout is made for 16:9; narrower and wider windows show more of the canvas, not
// less. Texts differ by language only, so the other shapes run in English. On the two
// phones held in landscape no tap means two things either (how large a fingertip's
// target is there, the touch layout check measures for the other screens).
INSTANTIATE_TEST_SUITE_P(
    States, OfficeScreen,
    ::testing::Combine(
        ::testing::ValuesIn(kScreens),
        ::testing::Values(Display{"en", localization::Language::English, {1280.f, 720.f}},
                          Display{"ru", localization::Language::Russian, {1280.f, 720.f}},
                          Display{"en4x3", localization::Language::English, {1024.f, 768.f}},
                          Display{"en21x9", localization::Language::English, {2560.f, 1080.f}},
                          Display{"ru740x360", localization::Language::Russian, {740.f, 360.f}, true},
                          Display{"en740x360", localization::Language::English, {740.f, 360.f}, true},
                          Display{"ru915x412", localization::Language::Russian, {915.f, 412.f}, true},
                          Display{"en915x412", localization::Language::English, {915.f, 412.f}, true},
                          // A notch on the left and rounded corners, as a phone held in
                          // landscape reports them.
                          Display{"ru915x412notch",
                                  localization::Language::Russian,
                                  {915.f, 412.f},
                                  true,
                                  {.left = 47.f, .top = 0.f, .right = 47.f, .bottom = 21.f}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The guide opens from the tutorial button on night 1 and from the pause panel on every
// night; it covers the whole night and pauses it, and its button or Escape closes it:
// back to play from the tutorial button, back to the pause panel from the pause.
TEST_F(ShippedGameTest, TheGuideOpensOnEveryNightPausedAndClosesByItsButtonOrEscape) {
    struct Case {
        int night;
        bool fromPause, byKey;
    };
    for (const Case c :
         {Case{1, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE("night " + std::to_string(c.night) +
                     (c.fromPause ? " from the pause" : " from the button") +
                     (c.byKey ? ", Escape" : ", its button"));
        auto game = meta_test::playOfficeNight(saveFile(), c.night);
        engine::Input& keys = engine::Input::of(game->runtime);
        game->runSeconds(0.2);
        EXPECT_EQ(game->active("TutorButton"), c.night == 1);
        if (c.fromPause) {
            ASSERT_TRUE(game->click("PauseButton"));
            ASSERT_TRUE(game->click("PauseGuideButton"));
        } else {
            ASSERT_TRUE(game->click("TutorButton"));
        }
        ASSERT_TRUE(game->active("GuidePanel"));
        EXPECT_EQ(game->runtime.time().timeScale(), 0.f) << "the night is paused under the guide";
        EXPECT_FALSE(game->text("GuideBody2").empty());
        EXPECT_TRUE(engine::reachableByTap(game->find("GuideCloseButton")));
        for (const char* covered : {"CamButton", "LeftDoorControl", "HideButton", "PauseButton"})
            EXPECT_FALSE(engine::reachableByTap(game->find(covered)))
                << covered << " shows through the guide";
        game->runSeconds(0.5);
        EXPECT_TRUE(game->active("GuidePanel"));
        if (c.byKey) {
            keys.tapKey(engine::Key::Escape);
            game->runtime.frame(ShippedGame::kDt);
        } else {
            ASSERT_TRUE(game->click("GuideCloseButton"));
        }
        EXPECT_FALSE(game->active("GuidePanel"));
        EXPECT_EQ(game->active("PausePanel"), c.fromPause) << "Escape closes the guide and nothing else";
        EXPECT_EQ(game->runtime.time().timeScale(), c.fromPause ? 0.f : 1.f);
    }
}

// The guide tells a player of fingers what to tap and one at the keyboard which keys to
// press, in both languages, and changes as the player changes hands while it is open.
TEST_F(ShippedGameTest, TheGuideSaysTapToFingersAndNamesTheKeysToAKeyboard) {
    const auto keysOf = [](const char* control) {
        return desktop::keyNames(*desktop::bindingOf(scenes::SceneKind::OfficeNight, control));
    };
    for (const auto language : {localization::Language::English, localization::Language::Russian}) {
        const bool russian = language == localization::Language::Russian;
        SCOPED_TRACE(russian ? "ru" : "en");
        localization::Localization::setLanguageOverride(language);
        auto game = meta_test::playOfficeNight(saveFile(), 1);
        engine::Input& in = engine::Input::of(game->runtime);
        ASSERT_TRUE(game->click("TutorButton"));  // a tap, as far as the night knows
        EXPECT_EQ(game->text("GuideBody0").find(russian ? "Нажмите КАМЕРЫ" : "Tap CAMERAS"), 0u)
            << game->text("GuideBody0");
        EXPECT_EQ(game->text("GuideBody0").find(keysOf("CamButton")), std::string::npos);
        in.tapKey(engine::Key::Down);  // no control of the guide's
        game->runtime.frame(ShippedGame::kDt);
        EXPECT_NE(game->text("GuideBody0").find(keysOf("CamButton")), std::string::npos)
            << game->text("GuideBody0");
        EXPECT_NE(game->text("GuideBody1").find(keysOf("HideButton")), std::string::npos)
            << game->text("GuideBody1");
        for (int i = 0; i < scenes::kGuideSections; ++i)
            EXPECT_EQ(game->text("GuideBody" + std::to_string(i)).find('{'), std::string::npos);
        in.touchDown(1, {5.f, 5.f});  // a finger on the page, nowhere near a control
        in.touchUp(1, {5.f, 5.f});
        game->runtime.frame(ShippedGame::kDt);
        EXPECT_EQ(game->text("GuideBody0").find(keysOf("CamButton")), std::string::npos) << "back to taps";
    }
}

// The death screen's hint after the roaming enemy's visit: the hide pad to a finger, its
// keys to a keyboard.
TEST_F(ShippedGameTest, TheDeathScreensHintNamesTheHideKeysToAKeyboard) {
    const std::string hideKeys =
        desktop::keyNames(*desktop::bindingOf(scenes::SceneKind::OfficeNight, "HideButton"));
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keys" : "fingers");
        auto game = meta_test::playOfficeNight(saveFile(), 1);
        engine::Input& in = engine::Input::of(game->runtime);
        if (keyboard) {
            in.tapKey(engine::Key::Down);
        } else {
            in.touchDown(1, {5.f, 5.f});
            in.touchUp(1, {5.f, 5.f});
        }
        game->runtime.frame(ShippedGame::kDt);
        monitor().deathGG();
        game->runSeconds(3.5);
        ASSERT_TRUE(game->active("DeathHint"));
        EXPECT_EQ(game->text("DeathHint").find(hideKeys) != std::string::npos, keyboard)
            << game->text("DeathHint");
        EXPECT_NE(game->text("DeathHint").find(keyboard ? hideKeys : "HIDE"), std::string::npos);
    }
}

struct EndCase {
    const char* name;
    void (*end)(ShippedGame&);
};

class NightOver : public ShippedGameTest, public ::testing::WithParamInterface<EndCase> {};

// Over the jumpscare, the end screens and the enemy in the dark there is nothing left to
// pause or to power: the two buttons go, Escape pauses nothing, and the pause menu no
// longer answers the window's focus loss (a panel there would lie under the end screen).
TEST_P(NightOver, ThePauseAndPowerButtonsGoAndNothingPauses) {
    auto game = meta_test::playOfficeNight(saveFile(), 2);
    ASSERT_TRUE(game->active("PauseButton") && game->active("RewardPowerButton"));
    GetParam().end(*game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(game->active("PauseButton"));
    EXPECT_FALSE(game->active("RewardPowerButton"));
    engine::Input::of(game->runtime).tapKey(engine::Key::Escape);
    game->runtime.frame(ShippedGame::kDt);
    EXPECT_FALSE(game->active("PausePanel"));
    EXPECT_EQ(game->runtime.time().timeScale(), 1.f);
    ASSERT_TRUE(localization::pause_menu::instance);
    EXPECT_FALSE(localization::pause_menu::instance->isActiveAndEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ends, NightOver,
                         ::testing::Values(EndCase{"Jumpscare",
                                                   [](ShippedGame& g) {
                                                       monitor().deathGG();
                                                       g.runSeconds(0.5);
                                                       ASSERT_TRUE(g.active("Jumpscare0") ||
                                                                   g.active("Jumpscare1") ||
                                                                   g.active("Jumpscare2"));
                                                   }},
                                           EndCase{"GenasJumpscare",
                                                   [](ShippedGame& g) {
                                                       office::deathScream::instance->gena = true;
                                                       office::deathScream::instance->death();
                                                       g.runSeconds(0.5);
                                                       ASSERT_TRUE(g.active("Jumpscare4"));
                                                   }},
                                           EndCase{"DeathScreen",
                                                   [](ShippedGame& g) {
                                                       monitor().deathGG();
                                                       g.runSeconds(3.5);
                                                       ASSERT_TRUE(g.active("DeathScreen"));
                                                   }},
                                           EndCase{"WinScreen",
                                                   [](ShippedGame& g) {
                                                       clock().am = 5;
                                                       clock().timer_am = clock().speed_am;
                                                       g.runSeconds(0.5);
                                                       ASSERT_TRUE(g.active("WinScreen"));
                                                   }},
                                           EndCase{"PowerOutsEnemyInTheDark",
                                                   [](ShippedGame& g) {
                                                       powerOut();
                                                       g.runSeconds(12.2);
                                                       ASSERT_TRUE(g.active("GromdalDark"));
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The power-out itself (the dark office before the enemy comes) still has a pause; only the
// power video goes, since nothing restores the power once it is out.
TEST_F(ShippedGameTest, ThePowerOutTakesThePowerVideoAwayButNotThePause) {
    auto game = meta_test::playOfficeNight(saveFile(), 2);
    powerOut();
    game->runSeconds(0.5);
    EXPECT_FALSE(game->active("RewardPowerButton"));
    ASSERT_TRUE(game->click("PauseButton"));
    EXPECT_TRUE(game->active("PausePanel"));
    EXPECT_EQ(game->runtime.time().timeScale(), 0.f);
}

// Where an object's box shows on the screen seen through the office's eye, in canvas
// reference units (the 16:9 screen of these tests: the canvas is the reference itself).
engine::Rect onScreen(const engine::Object& o, const engine::Camera& eye) {
    const glm::mat4 clip = eye.projectionMatrix(16.f / 9.f) * eye.viewMatrix() * o.transform().localToWorld();
    engine::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 p =
            clip * glm::vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1.f);
        const glm::vec2 at = (glm::vec2(p) / p.w * 0.5f + 0.5f) * glm::vec2(1920.f, 1080.f);
        r.min = glm::min(r.min, at);
        r.max = glm::max(r.max, at);
    }
    return r;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Gena's face shows in the window's opening above the TV set: no text or control lies
// there, and the music box's warning (with every other text) keeps off the TV's picture.
TEST_F(ShippedGameTest, NothingLiesOverGenaAtTheWindowNorOverTheTv) {
    auto game = meta_test::playOfficeNight(saveFile(), 2);
    game->runSeconds(1.0);
    office::GenaEnemy::instance->gena->setActive(true);
    office::GenaEnemy::instance->podskazka->setActive(true);  // her hint, shown on night 2
    windingDown();
    game->runSeconds(1.1);
    ASSERT_TRUE(game->active("MusicBoxWarning"));
    const auto& look = *game->find("OfficeLook").getComponent<looks::OfficeLook>();
    ASSERT_TRUE(look.genaFigure && look.genaFigure->activeSelf());
    const auto& eye = *look.eye->getComponent<engine::Camera>();

    // The opening: as wide as the cross bar, as tall as the upright bar.
    const engine::Rect across = onScreen(game->find("WindowBarH"), eye);
    const engine::Rect upright = onScreen(game->find("WindowBarV"), eye);
    const engine::Rect opening{{across.min.x, upright.min.y}, {across.max.x, upright.max.y}};
    const engine::Rect tv = onScreen(look.tvScreen->object(), eye);
    const engine::Rect face = intersection(onScreen(game->find("GenaHead"), eye), opening);
    // About 200 units (135 pixels at 720p) each way: a face, not a figure in the distance.
    ASSERT_GT(face.size().x, 180.f) << "her face fills the window";
    ASSERT_GT(face.size().y, 160.f);
    // Above the TV set, which stands in front of the window's lower part.
    const engine::Rect seen{{face.min.x, std::max(face.min.y, tv.max.y)}, face.max};
    ASSERT_GT(seen.size().y, 160.f) << "her face shows above the TV";
    EXPECT_TRUE(meta_test::shownOver(game->runtime, seen).empty())
        << "over her face:" << joined(meta_test::shownOver(game->runtime, seen));
    EXPECT_TRUE(meta_test::shownOver(game->runtime, tv).empty())
        << "over the TV:" << joined(meta_test::shownOver(game->runtime, tv));
}

}  // namespace
