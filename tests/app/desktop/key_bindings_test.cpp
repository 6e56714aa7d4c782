// The key tables against the shipped scenes: every key names a real control, no two
// controls on screen at once answer the same key, the listing on the pause panel and
// the README's controls table come from the same table.
#include "app/desktop/key_bindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/platform/key_shortcut.h"
#include "engine/platform/window_events.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/player_pie_damage.h"
#include "game_fixture.h"
#include "localization/text_table.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "rooms_night/night_game_manager.h"
#include "scenes/shared/control_keys.h"
#include "village_night/village_night_manager.h"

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

INSTANTIATE_TEST_SUITE_P(ShippedScenes, KeyTable, testing::Values(0, 1, 2, 3, 4, 5),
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

// No two controls that would take a key now share it, and each of them is in the table
// under the view the scene shows (so the table's views say where a control is worked).
void expectNoSharedKeys(engine::Runtime& runtime, const char* where, scenes::SceneKind kind = {},
                        desktop::Views view = desktop::kEveryView) {
    for (const auto& [key, controls] : liveKeys(runtime)) {
        if (controls.size() > 1) {
            std::string names;
            for (const auto& n : controls) names += " " + n;
            ADD_FAILURE() << where << ": key " << static_cast<int>(key) << " works" << names;
        }
        if (view == desktop::kEveryView) continue;
        for (const auto& n : controls) {
            const desktop::KeyBinding* b = desktop::bindingOf(kind, n);
            if (b && !(b->views & view))
                ADD_FAILURE() << where << ": " << n << " is worked here, but not in its views";
        }
    }
}

// One key, one meaning in each view: two entries of a table whose views overlap never
// share a key, whichever controls happen to be shown at the time.
TEST(KeyTable, NoKeyHasTwoMeaningsInOneView) {
    for (scenes::SceneKind kind :
         {scenes::SceneKind::Menu, scenes::SceneKind::OfficeNight, scenes::SceneKind::Ending,
          scenes::SceneKind::VillageNight, scenes::SceneKind::RoomsNight}) {
        const auto table = desktop::keyBindingsFor(kind);
        for (std::size_t i = 0; i < table.size(); ++i)
            for (std::size_t j = i + 1; j < table.size(); ++j) {
                if (!(table[i].views & table[j].views)) continue;
                for (Key k : table[i].keys)
                    if (k != Key::Unknown && (k == table[j].keys[0] || k == table[j].keys[1]))
                        ADD_FAILURE() << table[i].object << " and " << table[j].object << " share key "
                                      << static_cast<int>(k) << " in one view";
            }
    }
}

// The rule the test above keeps, shown on a table that breaks it.
TEST(KeyTable, TheClashRuleSeesTwoMeaningsOfOneKey) {
    using desktop::KeyBinding;
    const KeyBinding draw{"WaterButton", {Key::F, Key::Unknown}, "draw water", "", false, false, 1};
    const KeyBinding give{"GiveWaterButton", {Key::F, Key::Unknown}, "give him water", "", false, false, 3};
    const KeyBinding elsewhere{
        "GiveWaterButton", {Key::F, Key::Unknown}, "give him water", "", false, false, 2};
    EXPECT_TRUE((draw.views & give.views) && draw.keys[0] == give.keys[0]);
    EXPECT_FALSE(draw.views & elsewhere.views);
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
    namespace ov = desktop::office_views;
    constexpr auto office = scenes::SceneKind::OfficeNight;
    Game night(3);
    night.runSeconds(1.0);
    expectNoSharedKeys(night.runtime, "the office", office, ov::room);
    night.tap(Key::Right);  // the kitchen's directions are the room too
    night.runSeconds(0.5);
    night.tap(Key::Right);
    night.runSeconds(0.5);
    night.tap(Key::K);  // shaping: its bake button shows
    night.runSeconds(1.5);
    expectNoSharedKeys(night.runtime, "the kitchen", office, ov::room);
    night.tap(Key::Left);
    night.runSeconds(0.5);
    night.tap(Key::Left);
    night.runSeconds(0.5);
    night.tap(Key::Escape);
    expectNoSharedKeys(night.runtime, "the pause", office, ov::pause);
    night.tap(Key::I);
    expectNoSharedKeys(night.runtime, "the guide", office, ov::guide);
    night.tap(Key::Escape);
    night.tap(Key::Escape);
    ASSERT_FALSE(night.find("PausePanel").activeSelf());
    night.tap(Key::W);  // the monitor comes up
    night.runSeconds(2.0);
    ASSERT_TRUE(night.find("MonitorCanvas").activeSelf());
    expectNoSharedKeys(night.runtime, "the monitor", office, ov::monitor);
}

// A cucumber's toilet answers a tap, a key and the controller: F (the controller's X
// sends F) and the controller's A on the focused tap button, while nothing else on
// screen takes either. Its hint says tap to a finger and names F once a key was used.
TEST(VillageKeys, TheToiletTapButtonAnswersFAndTheControllersA) {
    namespace vv = desktop::village_views;
    Game village(meta::scene::villageNight);
    village.runSeconds(0.5);
    auto& toilet = *village.find("ToiletChallenge").getComponent<food::CucumberToiletChallenge>();
    // The zone covers the whole bar: every tap is a hit, whatever the slider's place.
    toilet.hitZoneWidthMin = toilet.hitZoneWidthMax = 1.e4f;
    toilet.hitZonePosXRange = {0.f, 0.f};
    ASSERT_TRUE(village.find("Hero").getComponent<food::PlayerPieDamage>()->TryStartToilet());
    village.runSeconds(1.0);  // behind the fade
    ASSERT_TRUE(toilet.IsActive());
    ASSERT_TRUE(village.find("ToiletTapButton").activeInHierarchy());
    expectNoSharedKeys(village.runtime, "the toilet", scenes::SceneKind::VillageNight, vv::toilet);
    EXPECT_EQ(village.find("ToiletHint").getComponent<engine::Text>()->text.find("Tap"), 0u);
    const auto hits = [&] { return std::lround(toilet.Progress() / toilet.progressPerSuccessfulTap); };
    // The frames between taps drain a little; a hit is 0.17 of progress.
    village.tap(Key::F);
    EXPECT_EQ(hits(), 1) << "F taps";
    EXPECT_EQ(village.find("ToiletHint").getComponent<engine::Text>()->text.find("Press F "), 0u);
    village.tap(Key::PadA);  // shows the focus on the tap button
    village.tap(Key::PadA);  // and presses it
    EXPECT_EQ(hits(), 2) << "the controller's A on the focused tap button";
}

// In the village and rooms nights the controller's A jumps (it also sends Space); the
// focus frame passes the play view's controls over, so A never pauses the night.
struct JumpCase {
    int scene;
    const char* body;
};
class ControllerJump : public testing::TestWithParam<JumpCase> {};

TEST_P(ControllerJump, TheControllersAJumpsAndNeverPausesTheNight) {
    Game night(GetParam().scene);
    night.runSeconds(0.5);
    engine::Object& body = night.find(GetParam().body);
    const float ground = body.transform().position().y;
    float highest = ground;
    engine::Input& in = engine::Input::of(night.runtime);
    for (int press = 0; press < 3; ++press) {
        for (Key k : {Key::PadA, Key::Space}) in.pressKey(k);  // as the controller's A sends them
        for (int frame = 0; frame < 90; ++frame) {
            night.runtime.frame(app_test::kDt);
            if (frame == 5)
                for (Key k : {Key::PadA, Key::Space}) in.releaseKey(k);
            highest = std::max(highest, body.transform().position().y);
            EXPECT_FALSE(night.find("PausePanel").activeSelf()) << "press " << press;
        }
    }
    EXPECT_GT(highest - ground, 0.3f) << "A jumped";
}
INSTANTIATE_TEST_SUITE_P(Nights, ControllerJump,
                         testing::Values(JumpCase{meta::scene::villageNight, "Hero"},
                                         JumpCase{meta::scene::roomsNight, "Player"}),
                         [](const testing::TestParamInfo<JumpCase>& p) { return std::string(p.param.body); });

// Once the village or rooms night has ended, losing the window's focus opens no pause
// panel over the end screen, and nothing (the focus coming back, the resume keys) sets
// the night's time running again.
struct EndedCase {
    int scene;
    std::function<void(Game&)> endAtSix;
};
class EndedNight : public testing::TestWithParam<EndedCase> {};

TEST_P(EndedNight, TheFocusPauseLeavesTheEndScreenAndTheStoppedTimeAlone) {
    Game night(GetParam().scene);
    night.runSeconds(0.5);
    GetParam().endAtSix(night);
    night.runSeconds(1.0);
    ASSERT_TRUE(night.find("LoseScreen").activeInHierarchy());
    ASSERT_EQ(night.runtime.time().timeScale(), 0.f);
    auto& window = engine::WindowEvents::of(night.runtime);
    window.focusLost(night.runtime);
    night.runSeconds(0.5);
    EXPECT_FALSE(night.find("PausePanel").activeSelf());
    window.focusGained(night.runtime);
    night.tap(Key::Backspace);  // resume, on a pause panel
    night.runSeconds(0.5);
    EXPECT_EQ(night.runtime.time().timeScale(), 0.f);
    EXPECT_TRUE(night.find("LoseScreen").activeInHierarchy());
}
INSTANTIATE_TEST_SUITE_P(
    Nights, EndedNight,
    testing::Values(EndedCase{meta::scene::villageNight,
                              [](Game&) { village::VillageNightManager::Instance()->nightDuration = 1.f; }},
                    EndedCase{meta::scene::roomsNight,
                              [](Game& g) {
                                  g.runtime.scene().findFirst<rooms::NightGameManager>()->nightDuration = 1.f;
                              }}),
    [](const testing::TestParamInfo<EndedCase>& p) { return "scene" + std::to_string(p.param.scene); });

// From the office a number key raises the monitor on that camera; one pressed while the
// monitor rises is kept until it is up.
TEST(OfficeCameraKeys, ANumberKeyRaisesTheMonitorOnItsCameraAndOnePressedDuringTheRiseCounts) {
    Game night(3);
    night.runSeconds(1.0);
    auto* cctv = office::CCTV::instance;
    ASSERT_NE(cctv, nullptr);
    night.tap(Key::Num5);
    night.runSeconds(2.5);
    ASSERT_TRUE(cctv->monitorShown());
    EXPECT_EQ(cctv->lastCamera, 5);
    night.tap(Key::S);  // down again
    night.runSeconds(1.0);
    ASSERT_FALSE(cctv->monitorShown());
    night.tap(Key::W);
    night.runSeconds(0.8);  // rising
    ASSERT_FALSE(cctv->monitorShown());
    night.tap(Key::Num2);
    night.runSeconds(2.0);
    ASSERT_TRUE(cctv->monitorShown());
    EXPECT_EQ(cctv->lastCamera, 2) << "the key pressed during the rise is honoured";
    night.tap(Key::Num7);
    night.runSeconds(0.5);
    EXPECT_EQ(cctv->lastCamera, 7) << "with the monitor up the camera buttons' own keys act";
    // Turned away from the TV, a number key is refused with the cameras button.
    night.tap(Key::S);
    night.runSeconds(1.0);
    night.tap(Key::Right);
    night.runSeconds(0.5);
    night.tap(Key::Num3);
    night.runSeconds(2.5);
    EXPECT_FALSE(cctv->monitorShown());
}

TEST(KeyListing, MergesRunsOfOneCaptionAndSpeaksThePlayersLanguage) {
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const auto en = desktop::keysListing(scenes::SceneKind::OfficeNight, localization::Language::English);
    EXPECT_TRUE(has(en, "Q — left door"));
    EXPECT_TRUE(has(en, "0-8 — camera (raises the monitor)"));
    EXPECT_TRUE(has(en, "Shift / H — hide (hold)"));
    EXPECT_TRUE(has(en, "Esc / Backspace — resume"));
    const auto ru = desktop::keysListing(scenes::SceneKind::OfficeNight, localization::Language::Russian);
    EXPECT_TRUE(has(ru, "0-8 — камера (поднимает монитор)"));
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

// The texts for a keyboard ("_keys": the office's guide and hints, the toilet's hint)
// name only controls a night's table gives a key, in both languages, so none is shown
// with a control left unnamed.
TEST(KeyListing, EveryTextForKeysNamesControlsThatHaveKeys) {
    const scenes::ControlKeys tables{[](std::string_view control) -> std::string {
        for (const auto kind : {scenes::SceneKind::OfficeNight, scenes::SceneKind::VillageNight})
            if (const desktop::KeyBinding* b = desktop::bindingOf(kind, control))
                return desktop::keyNames(*b);
        return "";
    }};
    const char* source = std::getenv("GAME_SOURCE_DIR");
    for (const char* language : {"en", "ru"}) {
        const auto table = localization::TextTable::loadFile(std::string(source ? source : GAME_SOURCE_ROOT) +
                                                             "/assets/text/" + language + ".json");
        ASSERT_TRUE(table) << language;
        int named = 0;
        for (const auto& entry : table->Entries()) {
            if (!entry.key.ends_with("_keys")) continue;
            ++named;
            const auto text = scenes::withControlKeys(entry.value, tables);
            ASSERT_TRUE(text) << language << " " << entry.key << " names a control without a key";
            EXPECT_EQ(text->find('{'), std::string::npos) << *text;
            EXPECT_TRUE(table->find(entry.key.substr(0, entry.key.size() - 5)))
                << entry.key << " has no text for fingers beside it";
        }
        EXPECT_GE(named, 9) << language << ": the guide's sections for keys, the hints";
    }
    EXPECT_FALSE(scenes::withControlKeys("hold {NoSuchButton}", tables)) << "the check can fail";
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
