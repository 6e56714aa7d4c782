/*
 * Parses small JSON texts to pin down how a text table treats duplicates, broken documents and
 * broken entries, then loads the two shipped tables and compares them. A document that can't be
 * used gives a null table and a log line with its name, while a bad entry costs only itself.
 * Lookups return a pointer, null for an unknown key, so a test dereferences it only for keys it
 * expects.
 */
#include "localization/text_table.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "meta/asset_path.h"

namespace {

using localization::TextTable;

TEST(TextTable, ParsesEntriesInOrderAndTheFirstDuplicateWins) {
    auto t = TextTable::fromJson(R"({"entries":[{"key":"a","value":"1"},{"key":"A","value":"2"},
                                                {"key":"a","value":"3"}]})",
                                 "test");
    ASSERT_TRUE(t);
    // The repeated "a" stays in the entry list, hence three entries, but find("a") still answers
    // "1".
    ASSERT_EQ(t->Entries().size(), 3u);
    EXPECT_EQ(*t->find("a"), "1");
    EXPECT_EQ(*t->find("A"), "2");  // case-sensitive
    EXPECT_EQ(t->find("b"), nullptr);
}

TEST(TextTable, RefusesBrokenDocumentsAndSkipsBrokenEntries) {
    for (const char* text : {"", "{", "[]", R"({"entries": 5})", R"({"other": []})"}) {
        engine::log::Capture log;
        EXPECT_FALSE(TextTable::fromJson(text, "broken.json")) << text;
        EXPECT_TRUE(log.contains("broken.json")) << text;
    }
    engine::log::Capture log;
    auto t = TextTable::fromJson(
        R"({"entries":[{"key":"a"},{"key":1,"value":"x"},"no",{"key":"b","value":"B"}]})", "partial");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Entries().size(), 1u);
    EXPECT_EQ(*t->find("b"), "B");
    // One line for each skipped entry: no value, a numeric key, and a bare string. The count is
    // taken before the missing file is tried, so that load can't add to it.
    EXPECT_EQ(log.lineCount(), 3);
    EXPECT_EQ(TextTable::loadFile("/nonexistent/table.json"), nullptr);
}

TEST(TextTable, ShippedTablesHaveTheSameKeysAndNoEmptyTexts) {
    auto en = TextTable::loadFile(meta::assetPath("text/en.json").string());
    auto ru = TextTable::loadFile(meta::assetPath("text/ru.json").string());
    ASSERT_TRUE(en && ru);
    std::set<std::string> enKeys, ruKeys;
    for (const auto& e : en->Entries()) {
        EXPECT_FALSE(e.value.empty()) << e.key;
        EXPECT_TRUE(enKeys.insert(e.key).second) << "duplicate " << e.key;
    }
    for (const auto& e : ru->Entries()) {
        EXPECT_FALSE(e.value.empty()) << e.key;
        ruKeys.insert(e.key);
    }
    // Equal sets mean that neither language lacks a key the other has.
    EXPECT_EQ(enKeys, ruKeys);
    EXPECT_EQ(*ru->find("menu_new_game"), "Новая игра");
}

}  // namespace
