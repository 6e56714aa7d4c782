// A text table: the ordered key and text pairs of one language, as authored in
// assets/text/<language>.json:
//
//   {"language": "English", "entries": [{"key": "menu_new_game", "value": "New game"}, ...]}
//
// Keys compare by exact, case-sensitive equality; when a key occurs twice the first
// entry wins. Values are used exactly as stored (no placeholders or escapes).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localization {

struct Entry {
    std::string key;
    std::string value;
};

class TextTable {
  public:
    TextTable() = default;
    explicit TextTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    const std::vector<Entry>& Entries() const { return entries_; }
    // The value of the first entry with this key, or nullptr.
    const std::string* find(std::string_view key) const;

    // A table from its JSON text. A document that is not a table is refused (nullopt, with a
    // log line naming `source`); single malformed entries are skipped with a log line.
    static std::optional<TextTable> fromJson(std::string_view text, std::string_view source);
    static std::shared_ptr<const TextTable> loadFile(const std::string& file);

  private:
    std::vector<Entry> entries_;
};

}  // namespace localization
