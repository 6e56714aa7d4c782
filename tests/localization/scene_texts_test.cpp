// Every label of every shipped scene follows the language: at start and when switched while
// the scene runs. A label either carries a localization whose text is the current table's,
// or shows no words at all (numbers and signs that components write or that read the same
// in both languages).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "localization/localization.h"
#include "localization/text_localization.h"
#include "localization/text_table.h"
#include "meta/asset_path.h"
#include "scenes/scene_table.h"
#include "tests/meta/shipped_game.h"
#include "village_night/gena_presence_event.h"
#include "village_night/gena_window_event.h"

namespace {

using localization::Language;
using localization::Localization;
using meta_test::ShippedGame;

bool hasWords(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;  // any non-ASCII byte is part of a letter here
    return false;
}

struct Tables {
    std::shared_ptr<const localization::TextTable> english =
        localization::TextTable::loadFile(meta::assetPath("text/en.json").string());
    std::shared_ptr<const localization::TextTable> russian =
        localization::TextTable::loadFile(meta::assetPath("text/ru.json").string());
    const localization::TextTable& of(Language l) const {
        return l == Language::Russian ? *russian : *english;
    }
};

// Checks every label of the running scene, shown or hidden, against the table of `language`.
void expectSceneIn(ShippedGame& game, const Tables& tables, Language language, const std::string& when) {
    const localization::TextTable& table = tables.of(language);
    int localized = 0;
    for (engine::Text* label : game.runtime.scene().findAll<engine::Text>(true)) {
        const std::string& name = label->object().name();
        if (auto* l = label->object().getComponent<localization::TextLocalization>()) {
            const std::string* expected = table.find(l->Key());
            ASSERT_NE(expected, nullptr) << name << " has key <" << l->Key() << ">, not in the table";
            EXPECT_EQ(label->text, *expected) << name << ", " << when;
            ++localized;
        } else {
            EXPECT_FALSE(hasWords(label->text))
                << name << " shows \"" << label->text << "\" in every language";
        }
    }
    EXPECT_GT(localized, 0) << when;  // the scene has words to check
}

struct SceneCase {
    const char* name;
    int scene;
};

class SceneTexts : public meta_test::ShippedGameTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneTexts, FollowTheLanguageAtStartAndWhenSwitched) {
    const Tables tables;
    ASSERT_TRUE(tables.english && tables.russian);
    for (Language first : {Language::English, Language::Russian}) {
        const Language second = first == Language::Russian ? Language::English : Language::Russian;
        Localization::setLanguageOverride(first);
        ShippedGame game(saveFile());
        engine::log::Capture log;
        game.start(GetParam().scene);
        expectSceneIn(game, tables, first, "at start");
        if (second == Language::Russian)
            Localization::OnRussianButtonClick();
        else
            Localization::OnEnglishButtonClick();
        expectSceneIn(game, tables, second, "switched live");
        game.runSeconds(0.5);
        expectSceneIn(game, tables, second, "after running on");
        EXPECT_FALSE(log.contains("[ Localization ]")) << log.text();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneTexts,
                         ::testing::Values(SceneCase{"Menu", 0}, SceneCase{"OfficeNight", 1},
                                           SceneCase{"CustomNight", 2}, SceneCase{"OfficeFirstNight", 3},
                                           SceneCase{"Ending", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The village and rooms clocks write "<hour> <suffix>" themselves: in Russian the suffix
// turns from night to morning at 4 (12 ночи, 3 ночи, 4 утра, 6 утра).
struct ClockCase {
    const char* name;
    int scene;
    Language language;
    const char* twelve;
    const char* three;
    const char* four;
    const char* six;
};

class NightClock : public meta_test::ShippedGameTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(NightClock, ReadsTheHoursInTheLanguage) {
    const ClockCase c = GetParam();
    Localization::setLanguageOverride(c.language);
    ShippedGame game(saveFile());
    game.start(c.scene);
    constexpr double hour = 60.0;  // both shipped nights: six hours of 60 scaled seconds
    EXPECT_EQ(game.text("ClockLabel"), c.twelve);
    game.runSeconds(3.5 * hour);
    EXPECT_EQ(game.text("ClockLabel"), c.three);
    game.runSeconds(hour);
    EXPECT_EQ(game.text("ClockLabel"), c.four);
    game.runSeconds(2 * hour);
    EXPECT_EQ(game.text("ClockLabel"), c.six);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, NightClock,
    ::testing::Values(ClockCase{"VillageEn", 5, Language::English, "12 AM", "3 AM", "4 AM", "6 AM"},
                      ClockCase{"VillageRu", 5, Language::Russian, "12 ночи", "3 ночи", "4 утра", "6 утра"},
                      ClockCase{"RoomsEn", 6, Language::English, "12 AM", "3 AM", "4 AM", "6 AM"},
                      ClockCase{"RoomsRu", 6, Language::Russian, "12 ночи", "3 ночи", "4 утра", "6 утра"}),
    [](const auto& info) { return std::string(info.param.name); });

// The village's events write their own hints into shared labels; the scene keeps those
// texts in the language, switched live too.
class VillageHints : public meta_test::ShippedGameTest {};

TEST_F(VillageHints, FollowTheLanguage) {
    const Tables tables;
    for (Language first : {Language::English, Language::Russian}) {
        Localization::setLanguageOverride(first);
        ShippedGame game(saveFile());
        game.start(5);
        auto* window = game.runtime.scene().findFirst<village::GenaWindowEvent>();
        auto* presence = game.runtime.scene().findFirst<village::GenaPresenceEvent>();
        ASSERT_TRUE(window && presence);
        for (Language now : {first, first == Language::English ? Language::Russian : Language::English}) {
            if (now != first) {
                now == Language::Russian ? Localization::OnRussianButtonClick()
                                         : Localization::OnEnglishButtonClick();
                game.runSeconds(0.1);
            }
            const localization::TextTable& t = tables.of(now);
            EXPECT_EQ(window->warningText, *t.find("village_gena_steps"));
            EXPECT_EQ(window->genaAtWindowText, *t.find("village_gena_at_window"));
            EXPECT_EQ(window->attackText, *t.find("village_guard_out"));
            EXPECT_EQ(window->missedText, *t.find("village_guard_hid"));
            EXPECT_EQ(window->hitTextPrefix, *t.find("village_hit_prefix"));
            EXPECT_EQ(window->caughtText, *t.find("village_guard_caught_hint"));
            EXPECT_EQ(presence->genaAppearedText, *t.find("village_gena_near"));
            // The two events may show at once (the hint over the red panel): each its own text.
            EXPECT_NE(presence->genaAppearedText, window->genaAtWindowText);
        }
    }
    EXPECT_EQ(*tables.english->find("village_gena_at_window"), "GENA AT THE WINDOW!");
    EXPECT_EQ(*tables.english->find("village_gena_near"), "GENA IS NEAR!");
}

// The simulated ad network's overlay is drawn by the engine, outside the scene's labels;
// in the menu and the nights it reads its texts from the tables too, live.
class AdOverlay : public meta_test::ShippedGameTest {};

TEST_F(AdOverlay, SpeaksTheLanguage) {
    const Tables tables;
    for (int scene : {0, 1}) {
        Localization::setLanguageOverride(Language::Russian);
        ShippedGame game(saveFile());
        game.start(scene);
        ASSERT_NE(game.ads, nullptr);
        const engine::AdOverlayTexts& texts = game.ads->overlayTexts;
        for (const char* key : {"ad_rewarded_title", "ad_interstitial_title", "ad_reward_in", "ad_close"})
            EXPECT_EQ(texts.get(key, "English"), *tables.russian->find(key)) << key << " in scene " << scene;
        Localization::OnEnglishButtonClick();
        EXPECT_EQ(texts.get("ad_rewarded_title", ""), "Rewarded video (test ad)");
    }
}

class ChosenLanguage : public meta_test::ShippedGameTest {};

// The language chosen in the menu is the one the next scene shows, hidden labels included.
TEST_F(ChosenLanguage, CarriesFromTheMenuIntoTheNight) {
    localization::Localization::setLanguageOverride(std::nullopt);
    ShippedGame game(saveFile());
    game.start(0);
    ASSERT_TRUE(game.click("SettingsButton"));
    ASSERT_TRUE(game.click("RussianButton"));
    ASSERT_TRUE(game.click("SettingsBack"));
    ASSERT_TRUE(game.click("ContinueButton"));
    game.runSeconds(6.2);
    ASSERT_EQ(game.scene(), 3);
    EXPECT_EQ(game.caption("CamButton"), "КАМЕРЫ");
    EXPECT_EQ(game.text("DayCaption"), "Ночь");
    EXPECT_FALSE(game.find("WinScreen").activeSelf());
    EXPECT_EQ(game.text("WinTitle"), "6 утра");
    EXPECT_EQ(game.caption("PauseExitButton"), "В меню");
}

}  // namespace

// Every key a shipped scene asks for, of labels shown or hidden (the loading screen's
// among them), is in both tables; and a night played to its end and back to the menu
// asks for none that is missing.
class AskedKeys : public meta_test::ShippedGameTest {};

TEST_F(AskedKeys, AreInBothTables) {
    const Tables tables;
    ASSERT_TRUE(tables.english && tables.russian);
    for (const scenes::SceneEntry& entry : scenes::sceneTable()) {
        ShippedGame game(saveFile());
        game.start(entry.index);
        int asked = 0;
        for (localization::TextLocalization* l :
             game.runtime.scene().findAll<localization::TextLocalization>(true)) {
            ++asked;
            EXPECT_NE(tables.english->find(l->Key()), nullptr) << entry.name << ": <" << l->Key() << ">";
            EXPECT_NE(tables.russian->find(l->Key()), nullptr) << entry.name << ": <" << l->Key() << ">";
        }
        if (entry.kind != scenes::SceneKind::TestArena) {
            EXPECT_GT(asked, 0) << entry.name;
        }
    }
}

TEST_F(AskedKeys, NoneIsMissingThroughANightAndBackToTheMenu) {
    ShippedGame game(saveFile());
    engine::log::Capture log;
    game.start(0);
    ASSERT_TRUE(game.click("NewGameButton"));
    for (int i = 0; i < 20 && game.scene() == 0; ++i) game.runSeconds(1.0);
    ASSERT_NE(game.scene(), 0);
    for (int i = 0; i < 600 && game.scene() != 0; ++i) game.runSeconds(1.0);
    ASSERT_EQ(game.scene(), 0) << "the night ended";
    ASSERT_TRUE(game.click("ContinueButton"));  // the newspaper, then the loading screen
    for (int i = 0; i < 100 && !game.active("LoadingScreen"); ++i) game.runSeconds(0.1);
    ASSERT_TRUE(game.active("LoadingScreen"));
    EXPECT_FALSE(log.contains("Table or key not found")) << log.text();
}

// The custom night's caption says so when it is reached from another night, as a player
// reaches it (the office night's monitor is gone by then).
class NightCaption : public meta_test::ShippedGameTest {};

TEST_F(NightCaption, TheCustomNightIsCaptionedSoAfterAnotherNight) {
    ShippedGame game(saveFile());
    game.start(1);
    EXPECT_EQ(game.text("DayCaption"), "Night");
    game.runtime.loadScene(2);
    game.runSeconds(0.2);
    ASSERT_EQ(game.scene(), 2);
    EXPECT_EQ(game.text("DayCaption"), "Custom night");
}
