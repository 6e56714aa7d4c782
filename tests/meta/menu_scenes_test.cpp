// The menu, ending and custom-night scenes of the shipped scene table, driven headlessly
// through their buttons.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/open_url.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "first_person/controller.h"
#include "meta/game_settings.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_screen.h"
#include "shipped_game.h"

namespace {

using meta_test::ShippedGame;
using meta_test::ShippedGameTest;
constexpr float kDt = ShippedGame::kDt;

// Tests that build two games on saveFile() one after the other are playing a restart: the second
// finds only what the first wrote to the store, so both must use the same path.
class MenuScenes : public ShippedGameTest {};

// Puts the office clock at the last second of 5 AM; the next frame is 6 AM.
void jumpToSixAm() {
    office::EnergyGG* clock = office::EnergyGG::instance;
    // Needs an office scene already loaded and started. A failed assertion here leaves only this
    // helper, not the test that called it.
    ASSERT_NE(clock, nullptr);
    clock->am = 5;
    // Setting the timer to the length of an hour, rather than to a fixed number of seconds, keeps
    // the jump right if speed_am is changed.
    clock->timer_am = clock->speed_am;
}

TEST_F(MenuScenes, NewGameWinTheFirstNightBuyASkinAndFindItAllAfterARestart) {
    // Without an override the language comes from the settings buttons pressed below and, in the
    // second game, from the save file. An override would hide whether the choice was stored.
    localization::Localization::setLanguageOverride(std::nullopt);
    {
        // This block ends the first game before the second one opens the same save file, which is
        // what makes the second a restart.
        ShippedGame game(saveFile());
        game.start();
        EXPECT_TRUE(game.active("MenuRoot"));
        ASSERT_TRUE(game.click("SettingsButton"));
        // English is picked explicitly because the captions checked next are English, whatever
        // language the game starts in.
        ASSERT_TRUE(game.click("EnglishButton"));
        ASSERT_TRUE(game.click("SettingsBack"));
        EXPECT_EQ(game.text("LevelLabel"), "1");
        EXPECT_EQ(game.caption("NewGameButton"), "New game");

        ASSERT_TRUE(game.click("NewGameButton"));
        EXPECT_TRUE(game.active("Newspaper"));
        // Nothing is clicked here: the newspaper leads on to scene 3 by itself within this time.
        game.runSeconds(6.1);
        ASSERT_EQ(game.scene(), 3);
        ASSERT_NE(game.tryFind("OfficeMeta"), nullptr) << "the shipped first night carries the menu side";
        jumpToSixAm();
        // One frame both wins the night and raises the stored level from 1 to 2. The level is read
        // before the return to the menu, so the win itself must save it.
        game.runtime.run(1, kDt);
        EXPECT_TRUE(office::EnergyGG::instance->winGame);
        EXPECT_EQ(meta::saved::level(game.store()), 2);
        // Lets the win run its course until the menu, scene 0, loads by itself.
        game.runSeconds(10.5);
        ASSERT_EQ(game.scene(), 0);
        game.runSeconds(0.2);
        EXPECT_EQ(game.text("LevelLabel"), "2");

        ASSERT_TRUE(game.click("ShopButton"));
        EXPECT_TRUE(game.active("ShopPanel"));
        EXPECT_FALSE(game.active("MainPanel"));
        // Each video pays 100 once it has run out, so three make 300. The skin costs 250, which
        // leaves the 50 checked below.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(game.click("CoinsVideoButton"));
            game.runSeconds(1.3);
        }
        EXPECT_EQ(game.text("CoinsLabel"), "300");
        ASSERT_TRUE(game.click("SkinButton1"));  // buys (250)
        EXPECT_EQ(game.text("CoinsLabel"), "50");
        EXPECT_FALSE(game.active("SkinPrice1"));
        // Buying does not select: the tick stays on skin 0 until the second click on the same
        // button.
        EXPECT_TRUE(game.active("SkinTick0"));
        ASSERT_TRUE(game.click("SkinButton1"));  // selects
        EXPECT_TRUE(game.active("SkinTick1"));
        EXPECT_TRUE(game.active("SkinModel1"));
        ASSERT_TRUE(game.click("ShopBack"));

        ASSERT_TRUE(game.click("SettingsButton"));
        // Changed last, so that the second game has a language to find that differs from the
        // English chosen at the start. The caption must follow at once, without reloading the
        // scene.
        ASSERT_TRUE(game.click("RussianButton"));
        EXPECT_EQ(game.caption("SettingsBack"), "Назад");
    }
    ShippedGame game(saveFile());
    game.start();
    EXPECT_EQ(game.text("LevelLabel"), "2");
    EXPECT_EQ(game.caption("NewGameButton"), "Новая игра");
    // A custom night is open when its number is not above the saved level: at level 2, night 2 can
    // be clicked and night 3 cannot.
    EXPECT_TRUE(game.find("CustomNight2").getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(game.find("CustomNight3").getComponent<engine::Button>()->interactable);
    EXPECT_EQ(game.text("CoinsLabel"), "50");
    // The shop is not opened in this run, so these read each object's own flag instead of asking
    // whether it is on screen.
    EXPECT_FALSE(game.find("SkinPrice1").activeSelf());
    EXPECT_TRUE(game.find("SkinPrice2").activeSelf());
    EXPECT_TRUE(game.find("SkinTick1").activeSelf());
    EXPECT_FALSE(game.find("SkinTick0").activeSelf());
    EXPECT_TRUE(game.find("SkinModel1").activeSelf());
    // Continue from level 2 plays the office night of scene 1, in the stored language.
    ASSERT_TRUE(game.click("ContinueButton"));
    game.runSeconds(3.2);
    ASSERT_EQ(game.scene(), 1);
    // The night played is the saved level, not a number passed on by the button.
    EXPECT_EQ(office::CCTV::instance->day, 2);
    EXPECT_EQ(game.caption("CamButton"), "КАМЕРЫ");
}

TEST_F(MenuScenes, FreshMenuOpensOnlyTheFirstNightAndShowsThePromotionOncePerRun) {
    ShippedGame game(saveFile());
    game.start();
    EXPECT_EQ(game.text("LevelLabel"), "1");
    for (int night = 1; night <= 6; ++night)
        EXPECT_EQ(
            game.find("CustomNight" + std::to_string(night)).getComponent<engine::Button>()->interactable,
            night == 1);
    EXPECT_FALSE(game.active("EndlessCaption"));
    EXPECT_EQ(game.text("BonusNightButtonCount"), "0");
    EXPECT_TRUE(game.active("PromotionPopup"));
    EXPECT_FALSE(game.text("PromotionBody").empty()) << "the popup says what it promotes";
    // The record of opened addresses is kept outside the game object, so it is emptied first; the
    // count of one then belongs to this click alone.
    engine::clearRecordedUrls();
    ASSERT_TRUE(game.click("PromotionOpenButton"));
    EXPECT_FALSE(game.active("PromotionPopup"));
    ASSERT_EQ(engine::recordedUrls().size(), 1u);
    EXPECT_EQ(engine::recordedUrls()[0].rfind("https://", 0), 0u);

    // Reloads the menu within the same runtime. The popup must stay away this time, so the fact
    // that it was shown has to outlive the scene.
    game.runtime.loadSceneNow(0);
    game.runSeconds(0.2);
    EXPECT_FALSE(game.active("PromotionPopup"));
}

// Every text of the menu fits its label or button, on every panel, in both languages
// (the longest names: "Бесконечная" on the custom-night picker, the Russian settings).
TEST_F(MenuScenes, EveryTextFitsItsPlaceOnEveryPanelInBothLanguages) {
    for (auto language : {localization::Language::English, localization::Language::Russian}) {
        localization::Localization::setLanguageOverride(language);
        // The temporary game lives only for this statement: it stores the level and is gone before
        // the next line opens the same file, so the menu under test starts with level 6 already
        // saved.
        meta::saved::setLevel(ShippedGame(saveFile()).store(), 6);  // every night and the endless caption
        ShippedGame game(saveFile());
        game.start();
        const std::string lang = language == localization::Language::Russian ? "ru" : "en";
        // Only texts showing at the moment are measured, so each panel has to be opened before it
        // is checked. The language and place in the message tell the passes apart.
        const auto expectFits = [&](const std::string& where) {
            for (const std::string& f : meta_test::textFaultsNow(game.runtime))
                ADD_FAILURE() << lang << ", " << where << ": " << f;
        };
        expectFits("the promotion");
        ASSERT_TRUE(game.click("PromotionCloseButton"));
        expectFits("the main panel");
        for (auto [open, back] : {std::pair{"CustomNightButton", "CustomNightBack"},
                                  {"ShopButton", "ShopBack"},
                                  {"SettingsButton", "SettingsBack"},
                                  {"LinksButton", "LinksBack"}}) {
            ASSERT_TRUE(game.click(open));
            game.runtime.frame(kDt);
            expectFits(open);
            ASSERT_TRUE(game.click(back));
            game.runtime.frame(kDt);
        }
    }
}

// Counts from the last clearEvents(), so a test clears the record first to leave out sounds from
// earlier steps.
int playsOf(engine::Runtime& runtime, std::string_view clip) {
    return engine::AudioBackend::of(runtime).timesPlayed(clip);
}

// The menu has its music from the start and a click for each button; a death's screen
// gets a sting, then the menu's music under it until the menu takes over.
TEST_F(MenuScenes, TheMenuPlaysItsMusicAndClicksAndTheGameOverScreenAStingThenTheMusic) {
    ShippedGame game(saveFile());
    game.start();
    EXPECT_EQ(playsOf(game.runtime, engine::clips::menuMusic), 1);
    engine::AudioBackend::of(game.runtime).clearEvents();
    ASSERT_TRUE(game.click("PromotionCloseButton"));
    ASSERT_TRUE(game.click("SettingsButton"));
    ASSERT_TRUE(game.click("SettingsBack"));
    // Three buttons were pressed since the record was cleared, one click sound each.
    EXPECT_EQ(playsOf(game.runtime, engine::clips::uiClick), 3);

    meta::saved::setLevel(game.store(), 2);
    game.runtime.loadSceneNow(meta::scene::office);
    game.runSeconds(0.5);
    // Cleared after the office has started and before the death, so both counts below cover only
    // what follows deathGG().
    engine::AudioBackend::of(game.runtime).clearEvents();
    office::CCTV::instance->deathGG();
    game.runSeconds(3.2);  // the jumpscare
    ASSERT_TRUE(game.active("DeathScreen"));
    EXPECT_EQ(playsOf(game.runtime, engine::clips::gameOverSting), 1);
    EXPECT_EQ(playsOf(game.runtime, engine::clips::menuMusic), 0) << "the sting first";
    // The music must be absent 3.2 seconds after the death and have started exactly once by 6.7
    // seconds. A second start would fail as well.
    game.runSeconds(3.5);
    EXPECT_EQ(playsOf(game.runtime, engine::clips::menuMusic), 1);
}

TEST_F(MenuScenes, TheVillageAndRoomsButtonsOpenTheirNights) {
    ShippedGame game(saveFile());
    const meta::GameSettings& settings = meta::GameSettings::of(game.runtime);
    // Checked before the loop, which uses both indices as scenes to arrive at; a negative one
    // names no scene.
    ASSERT_GE(settings.villageNightScene, 0) << "the settings file names the village night's index";
    ASSERT_GE(settings.roomsNightScene, 0);
    game.start();
    // Both nights ship: each button opens its own scene.
    for (auto [button, index] : {std::pair{"VillageNightButton", settings.villageNightScene},
                                 std::pair{"RoomsNightButton", settings.roomsNightScene}}) {
        // The previous pass ended in a night, so each pass goes back to the menu before looking
        // for its button.
        game.start(0);
        ASSERT_TRUE(game.click(button));
        game.runtime.run(1, kDt);
        EXPECT_EQ(game.scene(), index) << button;
    }
}

// The settings panel's look sensitivity: a finger on its slider and its buttons store
// it, the menu shows it again after a restart, and the rooms night looks with it.
TEST_F(MenuScenes, TheSettingsSliderSetsTheLookSensitivityTheRoomsNightLooksWith) {
    {
        ShippedGame game(saveFile());
        game.start();
        if (game.active("PromotionPopup")) {
            ASSERT_TRUE(game.click("PromotionCloseButton"));
        }
        ASSERT_TRUE(game.click("SettingsButton"));
        EXPECT_EQ(game.text("SensitivityValue"), "2.0") << "the default";
        engine::Object& slider = game.find("SensitivitySlider");
        const engine::Rect area = engine::layoutRectOf(slider);
        const auto* canvas = slider.getComponentInParent<engine::Canvas>();
        // Turns a fraction of the slider's width into a window position at its mid height: 0 is
        // the left edge, 1 the right. The layout rect is in canvas units while touches are in
        // window pixels, hence the conversion.
        const auto at = [&](float across) {
            return canvas->canvasToScreen({area.min.x + across * area.size().x, area.center().y},
                                          engine::screenSize());
        };
        engine::Input& in = engine::Input::of(game.runtime);
        // Press, move and release each get a frame of their own, so the slider sees a drag. The
        // landing point stands for 0.2 + 0.1 x 4.8 = 0.68, so ending on 3.8 shows that the value
        // followed the finger.
        in.touchDown(0, at(0.1f));
        game.runtime.run(1, kDt);
        in.touchMove(0, at(0.75f));  // 0.2 + 0.75 x 4.8
        game.runtime.run(1, kDt);
        in.touchUp(0, at(0.75f));
        game.runtime.run(1, kDt);
        EXPECT_EQ(game.text("SensitivityValue"), "3.8");
        // One press takes off a single step of 0.1, from 3.8 to 3.7, and the store must hold the
        // new value without leaving the panel.
        ASSERT_TRUE(game.click("SensitivityLower"));
        EXPECT_EQ(game.text("SensitivityValue"), "3.7");
        EXPECT_NEAR(meta::saved::sensitivity(game.store()), 3.7f, 1e-5f);
    }
    ShippedGame game(saveFile());
    game.start();
    ASSERT_TRUE(game.click("SettingsButton"));
    EXPECT_EQ(game.text("SensitivityValue"), "3.7");
    // The night is started directly, so its controller can have the value only from what was
    // saved, not from the menu's label.
    game.start(meta::scene::roomsNight);
    ASSERT_NE(first_person::Controller::instance.get(), nullptr);
    EXPECT_NEAR(first_person::Controller::instance->Sensa, 3.7f, 1e-5f);
}

TEST_F(MenuScenes, CustomNightButtonStoresTheNightAndOpensItsScene) {
    ShippedGame game(saveFile());
    meta::saved::setLevel(game.store(), 6);
    game.start();
    EXPECT_TRUE(game.active("EndlessCaption"));
    ASSERT_TRUE(game.click("CustomNightButton"));
    ASSERT_TRUE(game.click("CustomNight6"));
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.scene(), 2);
    // The chosen night has its own key. The saved level must stay as it was, since it decides
    // which nights are open.
    EXPECT_EQ(meta::saved::customNight(game.store()), 6);
    EXPECT_EQ(meta::saved::level(game.store()), 6);
    ASSERT_NE(office::CCTV::instance, nullptr);
    EXPECT_TRUE(office::CCTV::instance->customday);
    // Won while the saved level is 6: the level stays and the ending follows.
    jumpToSixAm();
    game.runtime.run(1, kDt);
    EXPECT_EQ(meta::saved::level(game.store()), 6);
    game.runSeconds(10.2);
    EXPECT_EQ(game.scene(), 4);
}

TEST_F(MenuScenes, TheFifthNightWonOpensTheEndingAndALaterWinTheMenu) {
    // The level at the start of the night decides where a win leads: 5 becomes 6 and opens the
    // ending, scene 4, while 6 becomes 7 and goes back to the menu, scene 0.
    for (auto [level, next] : {std::pair{5, 4}, std::pair{6, 0}}) {
        ShippedGame game(saveFile());
        meta::saved::setLevel(game.store(), level);
        game.start();
        ASSERT_TRUE(game.click("ContinueButton"));
        game.runSeconds(3.2);
        ASSERT_EQ(game.scene(), 1);
        jumpToSixAm();
        game.runtime.run(1, kDt);
        EXPECT_EQ(meta::saved::level(game.store()), level + 1);
        game.runSeconds(10.2);
        EXPECT_EQ(game.scene(), next) << "won at level " << level;
    }
}

TEST_F(MenuScenes, EndingFollowsTheDeathsAndItsMenuButtonLeadsToTheReviewPopup) {
    // The two sides of the limit: 12 deaths still give the happy ending, 13 give the bad one.
    for (auto [deaths, bad] : {std::pair{12, false}, std::pair{13, true}}) {
        ShippedGame game(saveFile());
        meta::saved::setDeathCount(game.store(), deaths);
        // The first pass leaves this counter at 2 in the shared save file, so it is put back to 0
        // for the second pass to meet the same conditions.
        meta::saved::setReviewCounter(game.store(), 0);
        game.start(4);
        EXPECT_EQ(game.active("BadEnd"), bad);
        EXPECT_EQ(game.active("HappyEnd"), !bad);
        EXPECT_FALSE(game.text(bad ? "BadEndTitle" : "HappyEndTitle").empty());
        ASSERT_TRUE(game.click("EndingMenuButton"));
        game.runSeconds(0.2);
        ASSERT_EQ(game.scene(), 0);
        // The review popup takes the place of the main panel and also keeps the promotion away;
        // rating brings the main panel back.
        EXPECT_TRUE(game.active("ReviewPopup"));
        EXPECT_FALSE(game.active("MainPanel"));
        EXPECT_FALSE(game.active("PromotionPopup"));
        engine::clearRecordedUrls();
        ASSERT_TRUE(game.click("ReviewRateButton"));
        EXPECT_TRUE(game.active("MainPanel"));
        EXPECT_EQ(meta::saved::reviewCounter(game.store()), 2);
        ASSERT_EQ(engine::recordedUrls().size(), 1u);
        EXPECT_EQ(engine::recordedUrls()[0].rfind("https://", 0), 0u);
    }
}

TEST_F(MenuScenes, AdGatedButtonsCountVideosAndOpenTheirScenes) {
    ShippedGame game(saveFile());
    // Stored before the menu starts, so that its counter begins at 2 and one more video completes
    // the three.
    meta::saved::setFonk(game.store(), 2);
    game.start();
    EXPECT_EQ(game.text("BonusNightButtonCount"), "2");
    ASSERT_TRUE(game.click("BonusNightButton"));  // asks for the third video
    game.runSeconds(1.3);
    EXPECT_EQ(game.text("BonusNightButtonCount"), "3");
    EXPECT_FALSE(game.active("BonusNightButtonCounter"));
    EXPECT_EQ(meta::saved::fonk(game.store()), 3);
    // The third video only unlocks the night and hides the counter. It takes another click to open
    // scene 3, the same scene New game leads to.
    EXPECT_EQ(game.scene(), 0);
    ASSERT_TRUE(game.click("BonusNightButton"));
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.scene(), 3);
}

TEST_F(MenuScenes, CoinsFromVideosSurviveLeavingTheMenuWithoutBuying) {
    {
        ShippedGame game(saveFile());
        game.start();
        ASSERT_TRUE(game.click("ShopButton"));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(game.click("CoinsVideoButton"));
            game.runSeconds(1.3);
        }
        EXPECT_EQ(game.text("CoinsLabel"), "200");
        ASSERT_TRUE(game.click("ShopBack"));
        // Leaves by way of a night, with nothing bought, so no purchase can be what saves the
        // coins. Night 1 is open even on a fresh save.
        ASSERT_TRUE(game.click("CustomNightButton"));
        ASSERT_TRUE(game.click("CustomNight1"));
        game.runtime.run(1, kDt);
        ASSERT_EQ(game.scene(), 2);
    }
    ShippedGame game(saveFile());
    game.start();
    EXPECT_EQ(game.text("CoinsLabel"), "200");
}

}  // namespace
