// Every screen laid out for a thumb on a phone held in landscape, in both languages, at
// a large and a small phone (915x412 and 740x360 CSS pixels): the menu and its panels
// and popups, the office's pause panel, guide and end screens, the ending, and every view
// a finger works in the walking nights. Every control inside the window, at least 48 px
// across and 8 px from the next, none on another, each reached by a tap anywhere on it,
// every text in its label. Played by touch, so the thumb controls are shown.
//
// The bounds a control must stay inside are the window's less the phone's rounded corners
// and notch (its safe-area insets, `Phone::inset`), which the UI is given as the page
// gives them (engine::setSafeAreaInsets).
#include <gtest/gtest.h>

#include "app/desktop/windowed_game.h"
#include "engine/physics/character_controller.h"
#include "engine/render/ad_overlay.h"
#include "engine/ui/canvas.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_screen.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/night_game_manager.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/village_night_manager.h"

namespace {

using meta_test::ShippedGame;
using meta_test::ShippedGameTest;

constexpr float kFingerPixels = 48.f;
constexpr float kGapPixels = 8.f;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

bool runUntil(ShippedGame& g, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) g.runtime.frame(ShippedGame::kDt);
    return done();
}

void putHero(ShippedGame& g, const std::string& at) {
    engine::Object& hero = g.find("Hero");
    auto* mover = hero.getComponent<engine::CharacterController>();
    mover->setEnabled(false);
    hero.transform().setPosition(g.find(at).transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    mover->setEnabled(true);
}

// The door challenge started and its mini-game up; nullptr (with a failure) if not.
rooms::FinalRoomDoorChallenge* atTheDoor(ShippedGame& g) {
    auto* door = g.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
    EXPECT_TRUE(door->StartChallenge(&g.find("Player")));
    EXPECT_TRUE(runUntil(
        g, [&] { return door->MiniGameReady(); }, 5.0));
    return door->MiniGameReady() ? door : nullptr;
}

struct ScreenCase {
    const char* name;
    int scene;
    void (*reach)(ShippedGame&);
    std::vector<const char*> shown;  // the controls this view is about
};

// The first menu of a run opens on the promotion popup.
void toTheMenu(ShippedGame& g) {
    ASSERT_TRUE(g.click("PromotionCloseButton"));
}
void toAPanel(ShippedGame& g, const char* opener) {
    toTheMenu(g);
    ASSERT_TRUE(g.click(opener));
}

const ScreenCase kScreens[] = {
    {"MenuPromotion",
     meta::scene::menu,
     [](ShippedGame&) {},
     {"PromotionOpenButton", "PromotionCloseButton"}},
    {"MenuReview",
     meta::scene::menu,
     [](ShippedGame& g) {
         meta::saved::setReviewCounter(g.store(), 1);
         g.start(meta::scene::menu);
     },
     {"ReviewRateButton", "ReviewLaterButton"}},
    {"Menu",
     meta::scene::menu,
     toTheMenu,
     {"NewGameButton", "ContinueButton", "CustomNightButton", "ShopButton", "SettingsButton", "ExitButton",
      "VillageNightButton", "RoomsNightButton", "BonusNightButton", "BonusCustomNightButton", "LinksButton"}},
    {"MenuCustomNight",
     meta::scene::menu,
     [](ShippedGame& g) { toAPanel(g, "CustomNightButton"); },
     {"CustomNight1", "CustomNight6", "CustomNightBack"}},
    {"MenuShop",
     meta::scene::menu,
     [](ShippedGame& g) { toAPanel(g, "ShopButton"); },
     {"SkinButton0", "SkinButton3", "CoinsVideoButton", "ShopBack"}},
    {"MenuSettings",
     meta::scene::menu,
     [](ShippedGame& g) { toAPanel(g, "SettingsButton"); },
     {"Quality0", "Quality3", "SensitivityLower", "SensitivityHigher", "EnglishButton", "RussianButton",
      "CaptionsButton", "SettingsBack"}},
    {"MenuLinks",
     meta::scene::menu,
     [](ShippedGame& g) { toAPanel(g, "LinksButton"); },
     {"Link0", "LinksBack"}},
    {"Newspaper",
     meta::scene::menu,
     [](ShippedGame& g) {
         toAPanel(g, "NewGameButton");
         ASSERT_TRUE(g.active("Newspaper"));
     },
     {}},
    {"Ending", meta::scene::ending, [](ShippedGame&) {}, {"EndingMenuButton"}},
    {"OfficePause",
     meta::scene::firstLevel,
     [](ShippedGame& g) { ASSERT_TRUE(g.click("PauseButton")); },
     {"PauseResumeButton", "PauseGuideButton", "PauseExitButton"}},
    {"OfficeGuide",
     meta::scene::firstLevel,
     [](ShippedGame& g) { ASSERT_TRUE(g.click("TutorButton")); },
     {"GuideCloseButton"}},
    {"OfficeDeath",
     meta::scene::firstLevel,
     [](ShippedGame& g) {
         office::CCTV::instance->deathGG();
         g.runSeconds(3.5);
     },
     {}},
    {"OfficeWon",
     meta::scene::firstLevel,
     [](ShippedGame& g) {
         office::EnergyGG& clock = *office::EnergyGG::instance;
         clock.am = 5;
         clock.timer_am = clock.speed_am;
         g.runSeconds(0.5);
         ASSERT_TRUE(g.active("WinScreen"));
     },
     {}},
    {"RoomsPlay", meta::scene::roomsNight, [](ShippedGame&) {}, {"Joystick", "JumpButton", "PauseButton"}},
    {"RoomsDoor",
     meta::scene::roomsNight,
     [](ShippedGame& g) { ASSERT_TRUE(atTheDoor(g)); },
     {"TapButton", "PauseButton"}},
    {"RoomsDoorAttack",
     meta::scene::roomsNight,
     [](ShippedGame& g) {
         rooms::FinalRoomDoorChallenge* door = atTheDoor(g);
         ASSERT_TRUE(door);
         ASSERT_TRUE(runUntil(
             g,
             [&] {
                 door->RegisterTap();
                 return g.active("AttackButton");
             },
             3.0));
     },
     {"AttackButton", "PauseButton"}},
    {"RoomsPause",
     meta::scene::roomsNight,
     [](ShippedGame& g) { ASSERT_TRUE(g.click("PauseButton")); },
     {"PauseResumeButton", "PauseExitButton"}},
    {"RoomsLost",
     meta::scene::roomsNight,
     [](ShippedGame& g) {
         g.runtime.scene().findFirst<rooms::NightGameManager>()->nightDuration = 1.f;
         ASSERT_TRUE(runUntil(
             g, [&] { return g.active("LoseScreen"); }, 3.0));
     },
     {"LoseMenuButton"}},
    {"VillagePlay",
     meta::scene::villageNight,
     [](ShippedGame& g) {
         putHero(g, "GuardAttackZone");
         ASSERT_TRUE(runUntil(
             g, [&] { return g.active("AttackButton"); }, 60.0))
             << "the guard at the lamp";
     },
     {"Joystick", "JumpButton", "HeroAttackButton", "AttackButton", "PauseButton"}},
    {"VillageRaid",
     meta::scene::villageNight,
     [](ShippedGame& g) {
         auto* raid = g.find("VillageSystems").getComponent<village::HouseRaidChallenge>();
         raid->chanceAtFullEnergy = raid->chanceAtLowEnergy = raid->chanceAtZeroEnergy = 1.f;
         putHero(g, "House5Entry");
         ASSERT_TRUE(runUntil(
             g, [&] { return raid->State() == village::RaidState::Tapping; }, 3.0));
     },
     {"TapButton", "RaidPauseButton"}},
    {"VillageToilet",
     meta::scene::villageNight,
     [](ShippedGame& g) {
         auto* toilet = g.runtime.scene().findFirst<food::CucumberToiletChallenge>();
         ASSERT_TRUE(toilet->StartChallenge());
         ASSERT_TRUE(runUntil(
             g, [&] { return !toilet->transitioning(); }, 5.0));
     },
     {"ToiletTapButton"}},
    {"VillagePause",
     meta::scene::villageNight,
     [](ShippedGame& g) { ASSERT_TRUE(g.click("PauseButton")); },
     {"PauseResumeButton", "PauseExitButton"}},
    {"VillageLost",
     meta::scene::villageNight,
     [](ShippedGame& g) {
         village::VillageNightManager::Instance()->nightDuration = 1.f;
         ASSERT_TRUE(runUntil(
             g, [&] { return g.active("LoseMenuButton"); }, 3.0));
     },
     {"LoseMenuButton"}},
    {"VillageWon",
     meta::scene::villageNight,
     [](ShippedGame& g) {
         village::VillageNightManager::Instance()->WinGame();
         g.runtime.frame(ShippedGame::kDt);
     },
     {"WinMenuButton"}},
};

struct Phone {
    const char* name;
    localization::Language language;
    glm::vec2 screen;  // CSS pixels, one window pixel each
    meta_test::SafeArea inset{};
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const Phone& p, std::ostream* os) {
    *os << p.name;
}

class TouchLayout : public ShippedGameTest,
                    public testing::WithParamInterface<std::tuple<ScreenCase, Phone>> {
  protected:
    void TearDown() override {
        engine::setScreenSize({1920.f, 1080.f});  // what every other headless test assumes
        engine::setSafeAreaInsets({});
        ShippedGameTest::TearDown();
    }
};

TEST_P(TouchLayout, EveryControlIsAThumbsTargetApartFromTheOthers) {
    const auto& [c, phone] = GetParam();
    localization::Localization::setLanguageOverride(phone.language);
    engine::setScreenSize(phone.screen);
    engine::setSafeAreaInsets(phone.inset);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(c.scene);
    c.reach(game);
    ASSERT_FALSE(HasFatalFailure());
    game.runtime.frame(ShippedGame::kDt);
    EXPECT_EQ(joined(meta_test::tapTargetFaults(game.runtime, kFingerPixels, kGapPixels, phone.inset)), "");
    EXPECT_EQ(joined(meta_test::screenFaults(game.runtime)), "");
    const auto shown = meta_test::shownControls(game.runtime);
    for (const char* name : c.shown)
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end())
            << name << " is not on the screen";
}

// A video's overlay is drawn over the game, not laid out in it: its one control, the
// close button, is a fingertip's size and inside the window's corner on both phones.
TEST(TouchLayoutOfTheVideoOverlay, ItsCloseButtonIsAThumbsTargetInsideTheWindow) {
    for (const glm::vec2 screen : {glm::vec2{915.f, 412.f}, glm::vec2{740.f, 360.f}}) {
        const engine::Rect close = engine::adCloseButtonPixels(screen);
        EXPECT_GE(close.size().x, kFingerPixels - 0.01f);
        EXPECT_GE(close.size().y, kFingerPixels - 0.01f);
        EXPECT_GE(close.min.x, kGapPixels);
        EXPECT_GE(close.min.y, kGapPixels);
        EXPECT_LE(close.max.x, screen.x - kGapPixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TouchLayout,
    testing::Combine(testing::ValuesIn(kScreens),
                     testing::Values(Phone{"en915x412", localization::Language::English, {915.f, 412.f}},
                                     Phone{"ru915x412", localization::Language::Russian, {915.f, 412.f}},
                                     Phone{"en740x360", localization::Language::English, {740.f, 360.f}},
                                     Phone{"ru740x360", localization::Language::Russian, {740.f, 360.f}},
                                     // A notch on the left and rounded corners, as a phone
                                     // held in landscape reports them.
                                     Phone{"ru915x412notch",
                                           localization::Language::Russian,
                                           {915.f, 412.f},
                                           {.left = 47.f, .top = 0.f, .right = 47.f, .bottom = 21.f}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
