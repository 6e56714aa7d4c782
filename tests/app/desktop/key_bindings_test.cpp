// The key tables against the shipped scenes: every key names a real control, no two
// controls on screen at once answer the same key, the listing on the pause panel and
// the README's controls table come from the same table.
#include "app/desktop/key_bindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/key_shortcut.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game_fixture.h"
#include "meta/saved_keys.h"

namespace {

using app_test::Game;
using engine::Key;

class KeyTable : public testing::TestWithParam<int> {};

TEST_P(KeyTable, NamesControlsThatTheSceneHasAndAFingerCouldWork) {
    Game game(GetParam());
    int expected = 0;
    for (const desktop::KeyBinding& b : desktop::keyBindingsFor(scenes::sceneEntry(GetParam())->kind)) {
        engine::Object* o = game.runtime.scene().findByName(b.object);
        if (b.optional && !o) continue;
        ++expected;
        ASSERT_NE(o, nullptr) << "'" << b.object << "' is in the table but not in scene " << GetParam();
        EXPECT_TRUE(std::any_of(o->components().begin(), o->components().end(),
                                [](const auto& c) { return c->handlesPointerEvents(); }))
            << "'" << b.object << "' takes no taps";
        EXPECT_NE(o->getComponent<engine::KeyShortcut>(), nullptr) << b.object;
    }
    EXPECT_GT(expected, 0);
    EXPECT_NE(game.runtime.scene().findByName("FocusNavigator"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, KeyTable, testing::Values(0, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& p) {
                             return "scene" + std::to_string(p.param);
                         });

// Keys of the controls that would take a finger now, with a count per key.
std::map<Key, std::vector<std::string>> liveKeys(engine::Runtime& runtime) {
    std::map<Key, std::vector<std::string>> out;
    for (engine::KeyShortcut* s : runtime.scene().findAll<engine::KeyShortcut>())
        if (s->canTakeInput()) out[s->key].push_back(s->object().name());
    return out;
}

void expectNoSharedKeys(engine::Runtime& runtime, const char* where) {
    for (const auto& [key, controls] : liveKeys(runtime))
        if (controls.size() > 1) {
            std::string names;
            for (const auto& n : controls) names += " " + n;
            ADD_FAILURE() << where << ": key " << static_cast<int>(key) << " works" << names;
        }
}

TEST(KeyTable, NoTwoControlsOnScreenShareAKey) {
    {
        Game menu(0);
        menu.runSeconds(0.5);
        menu.tap(Key::Escape);  // the promotion popup of the first menu of a run
        menu.runtime.frame(app_test::kDt);
        ASSERT_FALSE(menu.find("PromotionPopup").activeSelf());
        expectNoSharedKeys(menu.runtime, "main menu");
        for (Key panel : {Key::K, Key::P, Key::S, Key::L}) {
            menu.tap(panel);
            menu.runtime.frame(app_test::kDt);
            EXPECT_FALSE(menu.find("MainPanel").activeSelf()) << "key " << static_cast<int>(panel);
            expectNoSharedKeys(menu.runtime, "a menu panel");
            menu.tap(Key::Escape);
            menu.runtime.frame(app_test::kDt);
            EXPECT_TRUE(menu.find("MainPanel").activeSelf()) << "Escape goes back";
        }
    }
    Game office(3);
    office.runSeconds(1.0);
    expectNoSharedKeys(office.runtime, "the office");
    office.tap(Key::W);  // the monitor comes up
    office.runSeconds(2.0);
    ASSERT_TRUE(office.find("MonitorCanvas").activeSelf());
    expectNoSharedKeys(office.runtime, "the monitor");
}

TEST(KeyListing, MergesRunsOfOneCaptionAndSpeaksThePlayersLanguage) {
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const auto en = desktop::keysListing(scenes::SceneKind::OfficeNight, localization::Language::English);
    EXPECT_TRUE(has(en, "Q — left door"));
    EXPECT_TRUE(has(en, "0-8 — camera"));
    EXPECT_TRUE(has(en, "Shift / H — hide (hold)"));
    EXPECT_TRUE(has(en, "Esc / Backspace — resume"));
    const auto ru = desktop::keysListing(scenes::SceneKind::OfficeNight, localization::Language::Russian);
    EXPECT_TRUE(has(ru, "0-8 — камера"));
    EXPECT_TRUE(has(ru, "Shift / H — спрятаться (удерживать)"));
    const auto menu = desktop::keysListing(scenes::SceneKind::Menu, localization::Language::English);
    EXPECT_TRUE(has(menu, "1-6 — play that custom night"));
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "Esc / Backspace — back"), 1)
        << "every panel's back, once";
}

TEST(KeyListing, ThePausePanelListsTheOfficeKeysInTheChosenLanguage) {
    localization::Localization::setLanguageOverride(localization::Language::Russian);
    Game game(3);
    const std::string first = game.find("KeysColumn0").getComponent<engine::Text>()->text;
    EXPECT_NE(first.find("Q — левая дверь"), std::string::npos) << first;
    EXPECT_EQ(game.find("KeysTitle").getComponent<engine::Text>()->text, "Клавиши");
    EXPECT_TRUE(game.find("KeysColumn2").isDescendantOf(game.find("PausePanel")));
}

TEST(KeyListing, TheReadmeCarriesTheControlsTable) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : GAME_SOURCE_ROOT) + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find(desktop::controlsMarkdown()), std::string::npos)
        << "README.md's controls table is out of date; regenerate it with night_shift --print-controls";
}

}  // namespace
