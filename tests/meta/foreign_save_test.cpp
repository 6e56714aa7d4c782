// A save file the game did not write: raw values put into the store file directly, then
// the shipped game started on it. Out-of-range values are clamped or ignored with a log
// line, values of the wrong type read as their defaults, and nothing crashes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "localization/localization.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "shipped_game.h"

namespace {

using meta_test::ShippedGame;

// One damaged save: write puts the raw values in the file, check looks at the running game. The
// name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ForeignCase {
    const char* name;
    std::function<void(engine::Store&)> write;
    std::function<void(ShippedGame&)> check;  // runs on the menu, started on that save
    const char* logged;                       // nullptr: no line expected in particular
};

class ForeignSave : public meta_test::ShippedGameTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignSave, TheMenuStartsAndCorrectsWhatItCannotUse) {
    const ForeignCase& c = GetParam();
    {
        auto raw = engine::Store::openFile(saveFile());
        c.write(*raw);
    }
    // Clears any language override, so that the Language cases are decided by what the save holds.
    localization::Localization::setLanguageOverride(std::nullopt);
    // Opened before the game exists and read after check, so it catches lines logged at start as
    // well as those logged by the clicks a case makes.
    engine::log::Capture log;
    ShippedGame game(saveFile());
    game.start(0);
    ASSERT_EQ(game.scene(), 0);
    c.check(game);
    if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

// Tells whether the button accepts presses, which is separate from its being visible; the button
// must exist and carry a Button component.
bool interactable(ShippedGame& g, const std::string& button) {
    return g.find(button).getComponent<engine::Button>()->interactable;
}

// Continues from the menu and returns the night number the office plays.
int continuedNight(ShippedGame& g, int expectedScene) {
    // The result is -1 when the click fails or no office is running, which no expected night
    // equals. The 6.2 s cover the longest way into a night, five seconds of newspaper and one of
    // loading.
    if (!g.click("ContinueButton")) return -1;
    g.runSeconds(6.2);
    EXPECT_EQ(g.scene(), expectedScene);
    return office::CCTV::instance ? office::CCTV::instance->day : -1;
}

// The cases fall into two kinds. A number out of range is pulled to the nearest usable value or
// replaced by a default and usually logged; a value of the wrong type reads as if the key were
// absent.
const ForeignCase kCases[] = {
    {"NegativeCoins", [](engine::Store& s) { s.setInt("money", -50); },
     [](ShippedGame& g) {
         EXPECT_EQ(g.text("CoinsLabel"), "0");
         ASSERT_TRUE(g.click("ShopButton"));
         ASSERT_TRUE(g.click("SkinButton0"));  // 100 coins: refused, the balance stays 0
         EXPECT_EQ(g.text("CoinsLabel"), "0");
         EXPECT_TRUE(g.active("SkinPrice0"));
     },
     "stored balance -50 is negative"},
    {"CoinsAtTheLimit", [](engine::Store& s) { s.setInt("money", INT_MAX); },
     [](ShippedGame& g) {
         ASSERT_TRUE(g.click("ShopButton"));
         ASSERT_TRUE(g.click("CoinsVideoButton"));
         // The video's coins have nowhere to go: the sum stays at INT_MAX instead of wrapping to a
         // negative balance. Buying the 1000-coin skin afterwards shows that the balance can still
         // be spent.
         g.runSeconds(1.3);
         EXPECT_EQ(g.text("CoinsLabel"), std::to_string(INT_MAX));
         ASSERT_TRUE(g.click("SkinButton3"));
         EXPECT_EQ(g.text("CoinsLabel"), std::to_string(INT_MAX - 1000));
     },
     nullptr},
    {"UnknownSkin", [](engine::Store& s) { s.setInt("skin", 99); },
     [](ShippedGame& g) {
         // An index outside the four skins falls back to skin 0, and the loop makes sure that no
         // second model is shown beside it.
         EXPECT_TRUE(g.find("SkinTick0").activeSelf());
         EXPECT_TRUE(g.find("SkinModel0").activeSelf());
         for (int i = 1; i < 4; ++i) EXPECT_FALSE(g.find("SkinModel" + std::to_string(i)).activeSelf());
     },
     "stored skin 99"},
    {"NegativeSkin", [](engine::Store& s) { s.setInt("skin", -1); },
     [](ShippedGame& g) { EXPECT_TRUE(g.find("SkinTick0").activeSelf()); }, "stored skin -1"},
    {"OwnedFlagsPastTheShop",
     [](engine::Store& s) {
         // Neither value is one the shop would store: 7 is not the usual flag of 1, and index 9
         // lies past the four skins.
         s.setInt("skinBuy2", 7);
         s.setInt("skinBuy9", 1);
     },
     [](ShippedGame& g) {
         EXPECT_FALSE(g.find("SkinPrice2").activeSelf()) << "any non-zero flag owns";
         ASSERT_TRUE(g.click("ShopButton"));
         ASSERT_TRUE(g.click("SkinButton2"));  // owned: selects
         // Selecting the owned skin brings its flag from 7 to the usual 1.
         EXPECT_EQ(g.store().getInt("skinBuy2", -1), 1);
         EXPECT_EQ(g.store().getInt("skinBuy9", -1), 1) << "never read or written";
     },
     nullptr},
    {"LevelPastTheLast", [](engine::Store& s) { s.setInt("save", INT_MAX); },
     [](ShippedGame& g) {
         // INT_MAX is shown as the last level, and all custom nights up to the sixth are open.
         EXPECT_EQ(g.text("LevelLabel"), std::to_string(meta::kLastLevel));
         EXPECT_TRUE(g.active("EndlessCaption"));
         EXPECT_TRUE(interactable(g, "CustomNight6"));
         EXPECT_EQ(continuedNight(g, 1), 6) << "endless nights play the sixth night's rules";
     },
     "past the last level"},
    {"LevelBelowOne", [](engine::Store& s) { s.setInt("save", -3); },
     [](ShippedGame& g) {
         // With a level of -3 not even the first custom night has been reached.
         EXPECT_FALSE(interactable(g, "CustomNight1"));
         ASSERT_TRUE(g.click("ContinueButton"));
         // Waits as long as a real start would take, so a load that was merely delayed would be
         // seen here.
         g.runSeconds(6.2);
         EXPECT_EQ(g.scene(), 0) << "nothing to continue";
         ASSERT_TRUE(g.click("NewGameButton"));
         g.runSeconds(6.2);
         // A new game on this save goes to scene 1, whereas one on a level 1 save goes to scene 3,
         // and it repairs the stored level to 1.
         EXPECT_EQ(g.scene(), 1);
         EXPECT_EQ(office::CCTV::instance->day, 1);
         EXPECT_EQ(meta::saved::level(g.store()), 1);
     },
     "below 1"},
    {"LevelOfTheWrongType", [](engine::Store& s) { s.setString("save", "five"); },
     [](ShippedGame& g) {
         EXPECT_EQ(g.text("LevelLabel"), "1");
         // Text in place of the level acts like a fresh install: level 1, which continues through
         // scene 3.
         EXPECT_EQ(continuedNight(g, 3), 1);
     },
     nullptr},
    {"CustomNightPastTheLast",
     [](engine::Store& s) {
         // Nights run from 1 to 6, so 42 is played as night 6; the case below takes the other end,
         // where -7 becomes night 1.
         s.setInt("custom", 42);
         s.setInt("fonk1", 5);  // the second ad-gated button opens the custom night as stored
     },
     [](ShippedGame& g) {
         ASSERT_TRUE(g.click("BonusCustomNightButton"));
         // A custom night has no newspaper or loading time, so a fraction of a second is enough.
         g.runSeconds(0.2);
         ASSERT_EQ(g.scene(), 2);
         EXPECT_EQ(office::CCTV::instance->day, 6);
     },
     "custom night 42"},
    {"CustomNightBelowOne",
     [](engine::Store& s) {
         s.setInt("custom", -7);
         s.setInt("fonk1", 5);
     },
     [](ShippedGame& g) {
         ASSERT_TRUE(g.click("BonusCustomNightButton"));
         g.runSeconds(0.2);
         ASSERT_EQ(g.scene(), 2);
         EXPECT_EQ(office::CCTV::instance->day, 1);
     },
     "custom night -7"},
    {"NegativeVideoCounts",
     [](engine::Store& s) {
         // Two negatives, one of them the smallest int, must both show as 0. The expected log text
         // is the part that does not depend on the key.
         s.setInt("fonk", -4);
         s.setInt("fonk1", INT_MIN);
     },
     [](ShippedGame& g) {
         EXPECT_EQ(g.text("BonusNightButtonCount"), "0");
         EXPECT_EQ(g.text("BonusCustomNightButtonCount"), "0");
     },
     "is negative; using 0"},
    {"LanguageNotAName", [](engine::Store& s) { s.setString("Language", "Deutsch"); },
     [](ShippedGame& g) { EXPECT_EQ(g.caption("NewGameButton"), "New game"); }, nullptr},
    {"LanguageOfTheWrongType", [](engine::Store& s) { s.setInt("Language", 1); },
     [](ShippedGame& g) { EXPECT_EQ(g.caption("NewGameButton"), "New game"); }, "Language"},
    {"QualityPastTheLevels", [](engine::Store& s) { s.setInt("quality", 17); },
     [](ShippedGame& g) {
         // Red marks the chosen level, so 17 is treated as the highest one, 3, both on the panel
         // and when the setting is read back.
         EXPECT_EQ(g.find("Quality3Caption").getComponent<engine::Text>()->color, glm::vec4(1, 0, 0, 1));
         EXPECT_EQ(meta::saved::quality(g.store()), 3);
     },
     "quality level 17"},
    {"EveryKeyOfTheWrongType",
     [](engine::Store& s) {
         // Every number is replaced by text at once, to show that the defaults also work together
         // and a night can still be started.
         for (const char* key : {"save", "custom", "deathCount", "money", "skin", "skinBuy0", "quality",
                                 "otzy", "fonk", "fonk1"})
             s.setString(key, "?");
         s.setString("sens", "fast");
     },
     [](ShippedGame& g) {
         EXPECT_EQ(g.text("LevelLabel"), "1");
         EXPECT_EQ(g.text("CoinsLabel"), "0");
         EXPECT_TRUE(g.find("SkinTick0").activeSelf());
         EXPECT_TRUE(g.active("MainPanel"));
         EXPECT_EQ(continuedNight(g, 3), 1);
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ForeignSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
