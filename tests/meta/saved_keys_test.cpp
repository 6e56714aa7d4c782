/*
 * Checks the typed readers and writers of the saved keys against a hand-written table of names,
 * types and defaults, using real stores in place of mocks. The key table is first matched row by
 * row with the documented one. A list of accessors then runs the same checks over many keys:
 * defaults on an empty store, storage under the right name, and defaults again after a full clear.
 * Keys with rules of their own, such as the sensitivity range, skin ownership and language, get
 * separate tests. Each test opens its own store, so none depends on another having run.
 */
#include "meta/saved_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::Store;
namespace saved = meta::saved;

// The saved keys as the game documents them: every key, its type and its default when absent.
struct KeyRow {
    // For the skinBuy family this is only the stem; real keys append the skin's index, as in
    // skinBuy0.
    const char* key;
    meta::KeyType type;
    float defaultValue;  // ints compared as int; the string key has none
};
// Row order matters: rows are compared with the key table by index, so a key inserted in one table
// must go to the same place in the other. The 0 in the Language row only fills the field and is
// not compared.
const KeyRow kDocumented[] = {
    {"save", meta::KeyType::Int, 1},        {"custom", meta::KeyType::Int, 1},
    {"deathCount", meta::KeyType::Int, 0},  {"money", meta::KeyType::Int, 0},
    {"skin", meta::KeyType::Int, 0},        {"skinBuy", meta::KeyType::Int, 0},
    {"quality", meta::KeyType::Int, 2},     {"sens", meta::KeyType::Float, 2.0f},
    {"Language", meta::KeyType::String, 0}, {"otzy", meta::KeyType::Int, 0},
    {"fonk", meta::KeyType::Int, 0},        {"fonk1", meta::KeyType::Int, 0},
    {"captions", meta::KeyType::Int, 0},
};

TEST(SavedKeyTable, MatchesTheDocumentedKeys) {
    // Fatal on purpose, because the loop below indexes both tables up to this one length.
    ASSERT_EQ(std::size(kDocumented), meta::savedKeyTable.size());
    for (std::size_t i = 0; i < std::size(kDocumented); ++i) {
        const auto& row = kDocumented[i];
        const auto& entry = meta::savedKeyTable[i];
        EXPECT_EQ(entry.name, row.key);
        EXPECT_EQ(entry.type, row.type) << row.key;
        if (row.type == meta::KeyType::Int) {
            EXPECT_EQ(entry.intDefault, static_cast<int>(row.defaultValue)) << row.key;
        }
        if (row.type == meta::KeyType::Float) {
            EXPECT_EQ(entry.floatDefault, row.defaultValue) << row.key;
        }
        EXPECT_EQ(entry.isFamily, std::string(row.key) == "skinBuy") << row.key;
    }
    // insert reports false for a name already present, so a key listed twice fails here.
    std::set<std::string_view> names;
    for (const auto& entry : meta::savedKeyTable) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
}

// Each key's typed reader and writer, so one table drives the tests below.
struct Accessor {
    std::string_view key;
    std::function<float(const Store&)> read;  // ints widen exactly at these magnitudes
    std::function<void(Store&, int)> write;
};

// Sensitivity is a float key but sits here too, because its writer lambda converts the int. That
// lets one loop write the same number through each accessor.
const Accessor kIntAccessors[] = {
    {"save", [](const Store& s) { return float(saved::level(s)); }, saved::setLevel},
    {"custom", [](const Store& s) { return float(saved::customNight(s)); }, saved::setCustomNight},
    {"deathCount", [](const Store& s) { return float(saved::deathCount(s)); }, saved::setDeathCount},
    {"money", [](const Store& s) { return float(saved::money(s)); }, saved::setMoney},
    {"skin", [](const Store& s) { return float(saved::selectedSkin(s)); }, saved::setSelectedSkin},
    {"skinBuy0", [](const Store& s) { return float(saved::skinBuy(s, 0)); },
     [](Store& s, int v) { saved::setSkinOwned(s, 0, v != 0); }},
    {"quality", [](const Store& s) { return float(saved::quality(s)); }, saved::setQuality},
    {"sens", [](const Store& s) { return saved::sensitivity(s); },
     [](Store& s, int v) { saved::setSensitivity(s, float(v)); }},
    {"otzy", [](const Store& s) { return float(saved::reviewCounter(s)); }, saved::setReviewCounter},
    {"fonk", [](const Store& s) { return float(saved::fonk(s)); }, saved::setFonk},
    {"fonk1", [](const Store& s) { return float(saved::fonk1(s)); }, saved::setFonk1},
};

// Finds the default for a concrete key, including a numbered one. A prefix match counts only for
// the skinBuy row; others need the whole name. So "skinBuy0" passes over "skin", whose prefix fits
// but whose name differs, and lands on "skinBuy", while "fonk1" is not taken for "fonk".
float documentedDefault(std::string_view key) {
    for (const auto& row : kDocumented)
        if (key.rfind(row.key, 0) == 0 && (key == row.key || std::string_view(row.key) == "skinBuy"))
            return row.defaultValue;
    ADD_FAILURE() << "no documented row for " << key;
    // No documented default is negative, so the caller's comparison fails as well.
    return -1;
}

TEST(SavedKeys, FreshStoreGivesEveryDocumentedDefault) {
    auto store = Store::openInMemory();
    for (const auto& a : kIntAccessors) EXPECT_EQ(a.read(*store), documentedDefault(a.key)) << a.key;
    // Indices are sampled with gaps, since ownership of a skin that was never stored must read as
    // false whatever its number.
    for (int i : {0, 1, 7, 12, 99}) EXPECT_FALSE(saved::skinOwned(*store, i)) << i;
    EXPECT_EQ(saved::language(*store), std::nullopt);
    EXPECT_EQ(store->size(), 0u) << "reading must not write";
}

TEST(SavedKeys, WritersStoreUnderTheExactKeyWithTheTableType) {
    auto store = Store::openInMemory();
    for (const auto& a : kIntAccessors) {
        // The value must lie inside the sensitivity range, or that reader would return its default
        // of 2 instead of 1.
        a.write(*store, 1);
        EXPECT_TRUE(store->has(a.key)) << a.key;
        EXPECT_EQ(a.read(*store), 1.0f) << a.key;
        if (a.key == "sens") {
            // The fallback of -1 differs from the 1 just written, so a missing key cannot pass as
            // a stored one.
            EXPECT_EQ(store->getFloat(a.key, -1.0f), 1.0f);
        } else {
            EXPECT_EQ(store->getInt(a.key, -1), 1) << a.key;
        }
    }
    // Equal sizes show that each writer touched one key of its own: a stray extra key would raise
    // the count and a shared one would lower it.
    EXPECT_EQ(store->size(), std::size(kIntAccessors));
}

TEST(SavedKeys, ReadersUseValuesWrittenByOthersUnvalidated) {
    auto store = Store::openInMemory();
    // These writes go straight to the store, bypassing the typed writers, as a save from elsewhere
    // would.
    store->setInt("save", 7);
    store->setInt("skin", 250);  // out of any shop's range: the shop clamps, not the reader
    store->setInt("quality", -3);
    store->setFloat("sens", 0.25f);
    store->setInt("money", -10);
    EXPECT_EQ(saved::level(*store), 7);
    EXPECT_EQ(saved::selectedSkin(*store), 250);
    EXPECT_EQ(saved::quality(*store), -3);
    EXPECT_EQ(saved::sensitivity(*store), 0.25f);
    EXPECT_EQ(saved::money(*store), -10);
}

// A float is read only as a finite number inside its key's range; anything else is the default,
// with one line.
TEST(SavedKeys, SensitivityIsAFiniteFactorInsideItsRangeOrTheDefault) {
    // Serves both as a bad input and as the upward direction for nextafter, which gives the
    // closest float just past the maximum. Together with the limits themselves, this pins the
    // range as inclusive at both ends.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, read;
    } cases[] = {{meta::kMinSensitivity, meta::kMinSensitivity},
                 {meta::kMaxSensitivity, meta::kMaxSensitivity},
                 {3.5f, 3.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 2.f},
                 {inf, 2.f},
                 {-inf, 2.f},
                 {0.f, 2.f},
                 {-1.f, 2.f},
                 {std::nextafter(meta::kMinSensitivity, 0.f), 2.f},
                 {std::nextafter(meta::kMaxSensitivity, inf), 2.f},
                 {std::numeric_limits<float>::max(), 2.f}};
    for (const auto& c : cases) {
        auto store = Store::openInMemory();
        store->setFloat("sens", c.stored);
        // Opened after the write, so the count covers the read alone.
        engine::log::Capture log;
        EXPECT_EQ(saved::sensitivity(*store), c.read) << c.stored;
        // A rejected value is recognised by the read differing from what was stored. This holds
        // for NaN too, which compares unequal to everything, so one line is expected there.
        EXPECT_EQ(log.lineCount(), c.read == c.stored ? 0 : 1) << c.stored << ": " << log.text();
    }
}

TEST(SavedKeys, SkinBuyKeyFormat) {
    // The index is appended in plain decimal without padding, whatever its number of digits.
    const std::pair<int, const char*> cases[] = {{0, "skinBuy0"},   {1, "skinBuy1"},   {9, "skinBuy9"},
                                                 {10, "skinBuy10"}, {12, "skinBuy12"}, {105, "skinBuy105"}};
    for (const auto& [index, key] : cases) EXPECT_EQ(saved::skinBuyKey(index), key);
}

TEST(SavedKeys, SkinOwnershipIsAnyNonZero) {
    auto store = Store::openInMemory();
    saved::setSkinOwned(*store, 3, true);
    saved::setSkinOwned(*store, 4, false);
    EXPECT_EQ(store->getInt("skinBuy3", -1), 1);
    // Disowning a skin stores 0 instead of removing the key; a removed key would give the fallback
    // of -1.
    EXPECT_EQ(store->getInt("skinBuy4", -1), 0);
    EXPECT_TRUE(saved::skinOwned(*store, 3));
    EXPECT_FALSE(saved::skinOwned(*store, 4));
    // The typed writer stores only 1 or 0, so other non-zero values have to be put in directly.
    store->setInt("skinBuy5", 2);
    store->setInt("skinBuy6", -1);
    EXPECT_TRUE(saved::skinOwned(*store, 5));
    EXPECT_TRUE(saved::skinOwned(*store, 6));
    EXPECT_FALSE(store->has("skinBuy03"));
}

TEST(SavedKeys, LanguageMapping) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<saved::Language> expected;
    };
    // Only the exact text "Russian" selects Russian: a different case or a trailing space gives
    // English. An absent key is a separate result, nullopt, meaning no choice has been stored.
    const Case cases[] = {
        {std::nullopt, std::nullopt},           {"Russian", saved::Language::Russian},
        {"English", saved::Language::English},  {"russian", saved::Language::English},
        {"Russian ", saved::Language::English}, {"French", saved::Language::English},
        {"", saved::Language::English},
    };
    for (const auto& c : cases) {
        auto store = Store::openInMemory();
        if (c.stored) store->setString("Language", *c.stored);
        EXPECT_EQ(saved::language(*store), c.expected) << c.stored.value_or("<absent>");
    }
}

TEST(SavedKeys, SetLanguageStoresTheTextAndWritesTheStoreOut) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("meta_tests_" + std::to_string(::getpid()));
    const auto file = dir / "save.db";
    {
        auto store = Store::openFile(file);
        ASSERT_TRUE(store->isPersistent());
        saved::setLanguage(*store, saved::Language::Russian);
        EXPECT_EQ(store->getString("Language"), "Russian");
        saved::setLanguage(*store, saved::Language::English);
        EXPECT_EQ(store->getString("Language"), "English");
        // Ends on a different language from the previous write, so the reopened file must hold the
        // latest value and not an earlier one.
        saved::setLanguage(*store, saved::Language::Russian);
    }
    {
        // The first store went out of scope with its block, so this one can only get the language
        // from the file.
        auto store = Store::openFile(file);
        EXPECT_EQ(saved::language(*store), saved::Language::Russian);
    }
    std::filesystem::remove_all(dir);
}

TEST(SavedKeys, DeleteFonkCountersDeletesOnlyThose) {
    auto store = Store::openInMemory();
    saved::setFonk(*store, 3);
    saved::setFonk1(*store, 5);
    // Money is the bystander: its 40 must survive the deletion.
    saved::setMoney(*store, 40);
    saved::deleteFonkCounters(*store);
    EXPECT_FALSE(store->has("fonk"));
    EXPECT_FALSE(store->has("fonk1"));
    EXPECT_EQ(saved::fonk(*store), 0);
    EXPECT_EQ(saved::money(*store), 40);
}

TEST(SavedKeys, ClearAllReturnsEveryDefault) {
    auto store = Store::openInMemory();
    for (const auto& a : kIntAccessors) a.write(*store, 1);
    saved::setLanguage(*store, saved::Language::Russian);
    saved::clearAll(*store);
    // The size check is needed beside the defaults, because save and custom default to the same 1
    // written above and would read correctly even if left uncleared.
    EXPECT_EQ(store->size(), 0u);
    for (const auto& a : kIntAccessors) EXPECT_EQ(a.read(*store), documentedDefault(a.key)) << a.key;
    EXPECT_EQ(saved::language(*store), std::nullopt);
}

}  // namespace
