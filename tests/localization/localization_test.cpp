/*
 * Checks how the game picks a language, what the labels show in it and what is shown when texts
 * are missing or broken. Localization is a singleton that chooses its language when it is created,
 * so the tests prepare the locale, the stored key and the override before they load a scene. Later
 * changes come through the buttons, which update the labels and save the choice. The fixture gives
 * each test its own runtime and in-memory store, but the override and the assets directory are
 * shared by the whole process and have to be put back.
 */
#include "localization/localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "localization/language_buttons.h"
#include "localization_fixture.h"
#include "meta/asset_path.h"
#include "meta/saved_keys.h"

namespace {

using localization::Language;
using localization::Localization;
using localization_test::LocalizationFixture;

// A click does two things at once: it rewrites the labels already in the scene and saves the
// language by its English name.
TEST(Localization, LabelsShowTheCurrentLanguageAndFollowTheButtons) {
    LocalizationFixture f;
    f.locale.setLang("en_GB.UTF-8");
    f.registerLabelScene(0, {"hello", "night"});
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(f.label("hello").text, "Hello");  // the first of two "hello" entries wins
    EXPECT_EQ(f.label("night").text, "Night");

    engine::Object& buttons = f.runtime.scene().createObject("Buttons");
    buttons.addComponent<localization::RussianButton>().OnButtonClick();
    EXPECT_EQ(f.label("hello").text, "Привет");
    EXPECT_EQ(f.store().getString(meta::keys::language), "Russian");

    buttons.addComponent<localization::EnglishButton>().OnButtonClick();
    EXPECT_EQ(f.label("night").text, "Night");
    EXPECT_EQ(f.store().getString(meta::keys::language), "English");
}

struct ChoiceCase {
    const char* name;
    // Without a value the key is left unset, which differs from storing a text that is not
    // recognised.
    std::optional<std::string> stored;
    const char* systemLang;  // nullptr: unset
    std::optional<Language> override;
    Language expected;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The override beats the stored language, which beats the system's, and English is used when none
// of them settles it.
TEST_P(LanguageChoice, AtCreation) {
    const ChoiceCase& c = GetParam();
    LocalizationFixture f;
    if (c.systemLang) f.locale.setLang(c.systemLang);
    if (c.stored) f.store().setString(meta::keys::language, *c.stored);
    // Has to come after the fixture is built, since its constructor clears the override, and
    // before the load that creates the singleton.
    Localization::setLanguageOverride(c.override);
    f.registerLabelScene(0, {"night"});
    f.runtime.loadSceneNow(0);
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Instance()->language(), c.expected);
    EXPECT_EQ(f.label("night").text, c.expected == Language::Russian ? "Ночь" : "Night");
    // Choosing at start never writes the choice: only the buttons do.
    EXPECT_EQ(f.store().has(meta::keys::language), c.stored.has_value());
}

// The match with "Russian" is exact. A stored "russian" or "Klingon" therefore means English even
// on a Russian system: an unknown stored value does not fall through to the system language.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"SystemRussian", std::nullopt, "ru_RU.UTF-8", std::nullopt, Language::Russian},
        ChoiceCase{"SystemGerman", std::nullopt, "de_DE.UTF-8", std::nullopt, Language::English},
        ChoiceCase{"NoSystemLanguage", std::nullopt, nullptr, std::nullopt, Language::English},
        ChoiceCase{"StoredRussianBeatsSystem", "Russian", "en_US", std::nullopt, Language::Russian},
        ChoiceCase{"StoredLowerCaseIsEnglish", "russian", "ru_RU", std::nullopt, Language::English},
        ChoiceCase{"StoredGarbageIsEnglish", "Klingon", "ru_RU", std::nullopt, Language::English},
        ChoiceCase{"OverrideBeatsStored", "English", "en_US", Language::Russian, Language::Russian}),
    [](const auto& info) { return std::string(info.param.name); });

// A language change reaches inactive labels too, so the text is already right before the label is
// activated and no old text flashes up.
TEST(Localization, InactiveLabelAlreadyHoldsTheNewLanguageWhenShown) {
    LocalizationFixture f;
    f.registerLabelScene(0, {"hello"}, /*labelsActive=*/false);
    f.runtime.loadSceneNow(0);
    Localization::OnRussianButtonClick();
    EXPECT_EQ(f.label("hello").text, "Привет");
    f.runtime.scene().findByName("Label_hello")->setActive(true);
    EXPECT_EQ(f.label("hello").text, "Привет");
}

// A key absent from a table that is present gives an empty label and a log line; it is not
// replaced by the key, as happens when both tables are missing.
TEST(Localization, MissingKeyShowsEmptyTextAndNamesTheKey) {
    LocalizationFixture f;
    // Capturing starts before the load because the label looks up its key while the scene comes
    // up.
    engine::log::Capture log;
    f.registerLabelScene(0, {"no_such_key"});
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(f.label("no_such_key").text, "");
    EXPECT_TRUE(log.contains("[ Localization ] Table or key not found ! Key: <no_such_key>"));
}

TEST(Localization, MissingTableFallsBackToTheOtherLanguageThenToTheKey) {
    LocalizationFixture f;
    f.locale.setLang("ru_RU");
    f.runtime.registerScene(0, "Broken", [](engine::Scene& s) {
        auto& l = s.createObject("Localization").addComponent<Localization>();
        l.englishTexts = localization_test::table({{"night", "Night"}});
        // No such file exists, so the current language has no table and the lookup goes to the
        // English one.
        l.russianTexts = localization::TextTable::loadFile("/nonexistent/ru.json");
        s.createObject("Label").addComponent<engine::Text>();
    });
    engine::log::Capture log;
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(Localization::Find("night"), "Night");
    EXPECT_TRUE(log.contains("Russian table is missing"));

    // With neither table the key itself is shown.
    Localization::instance->englishTexts = nullptr;
    Localization::instance->setLanguage(Language::English);
    EXPECT_EQ(Localization::Find("night"), "night");
}

// The shipped tables are data files read when the first scene asks for the singleton; a
// broken one is refused with a line naming it, and the other language (or the key) is shown.
TEST(Localization, BrokenTableFilesFallBackToTheOtherLanguageThenToTheKey) {
    // The process id keeps test runs that go on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("broken_tables_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "text");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a scene reads it.
    auto write = [&](const char* file, const char* text) { std::ofstream(dir / "text" / file) << text; };
    struct Case {
        const char* english;
        const char* russian;
        const char* shown;
        const char* logged;
    };
    const char* good = R"({"entries": [{"key": "night", "value": "Night"}]})";
    // First the Russian file is cut short and the good English one supplies "Night". Then English
    // is valid JSON of the wrong shape and Russian is not JSON at all, so the key "night" is
    // shown.
    for (const Case& c : {Case{good, "{ \"entries\": [", "Night", "ru.json"},
                          Case{"[1, 2]", "not json", "night", "en.json"}}) {
        write("en.json", c.english);
        write("ru.json", c.russian);
        meta::setAssetsDirectory(dir);
        // A new runtime for each case makes the singleton be created again and read the files just
        // written.
        LocalizationFixture f;
        f.locale.setLang("ru_RU.UTF-8");
        engine::log::Capture log;
        f.runtime.registerScene(0, "Shipped", [](engine::Scene& s) {
            Localization::ensure(s);
            engine::Object& o = s.createObject("Label_night");
            o.addComponent<engine::Text>();
            o.addComponent<localization::TextLocalization>("night");
        });
        f.runtime.loadSceneNow(0);
        EXPECT_EQ(f.label("night").text, c.shown);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // Restores the process-wide directory, so that later tests do not read from the temporary
        // one.
        meta::setAssetsDirectory({});
    }
    std::filesystem::remove_all(dir);
}

// The builder of the second scene finds the first Localization still alive and adds none, so the
// count stays at one and the Russian choice carries over.
TEST(Localization, SurvivesSceneLoadsAndAppliesToTheNewScene) {
    LocalizationFixture f;
    f.registerLabelScene(0, {"hello"});
    f.registerLabelScene(1, {"night"});
    f.runtime.loadSceneNow(0);
    Localization* first = Localization::Instance();
    Localization::OnRussianButtonClick();
    f.runtime.loadSceneNow(1);
    EXPECT_EQ(Localization::Instance(), first);
    EXPECT_EQ(f.runtime.scene().findAll<Localization>(true).size(), 1u);
    EXPECT_EQ(f.label("night").text, "Ночь");
    // Deleting every key keeps the running language.
    meta::saved::clearAll(f.store());
    // The load after the keys are gone must not choose again: the language lives in the surviving
    // object and is not read back from the store.
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(f.label("hello").text, "Привет");
}

// English returns the text unchanged. In Russian every h and the capital M are replaced, while a
// small m stays as it is: "30M m" becomes "30м m".
TEST(Localization, LocalTimeTurnsHoursAndMinutesIntoRussianLetters) {
    LocalizationFixture f;
    f.registerLabelScene(0, {});
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(Localization::LocalTime("5h 30M m"), "5h 30M m");
    Localization::OnRussianButtonClick();
    EXPECT_EQ(Localization::LocalTime("5h 30M m hh"), "5ч 30м m чч");
    // The keys come in the order of the English table although Russian is current, and the
    // duplicate "hello" is kept.
    EXPECT_EQ(Localization::Keys(), (std::vector<std::string>{"hello", "night", "hello"}));
}

}  // namespace
