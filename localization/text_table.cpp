/*
 * Parses JSON into an ordered list of entries and finds texts in it by a scan from the front.
 * loadFile reads the file, passes its text through fromJson and shares the result as const;
 * failure at either step gives nullptr.
 */
#include "localization/text_table.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "meta/asset_path.h"

namespace localization {

const std::string* TextTable::find(std::string_view key) const {
    // The result points into entries_, so it must not outlive this table.
    for (const Entry& e : entries_)
        if (e.key == key) return &e.value;
    return nullptr;
}

std::optional<TextTable> TextTable::fromJson(std::string_view text, std::string_view source) {
    using nlohmann::json;
    // With exceptions off, a syntax error gives a discarded value, which the next check catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        engine::log::warn("text table ", source, " is not a JSON object with an \"entries\" list; not used");
        return std::nullopt;
    }
    std::vector<Entry> entries;
    // Counts skipped entries too, so the log gives the position in the file, from 0.
    std::size_t index = 0;
    for (const json& e : doc["entries"]) {
        if (e.is_object() && e.contains("key") && e["key"].is_string() && e.contains("value") &&
            e["value"].is_string())
            entries.push_back({e["key"].get<std::string>(), e["value"].get<std::string>()});
        else
            engine::log::warn("text table ", source, ": entry ", index,
                              " needs a string key and value; skipped");
        ++index;
    }
    return TextTable(std::move(entries));
}

std::shared_ptr<const TextTable> TextTable::loadFile(const std::string& file) {
    std::string text;
    if (!meta::readAssetFile(file, text)) return nullptr;
    auto table = fromJson(text, file);
    if (!table) return nullptr;
    return std::make_shared<const TextTable>(std::move(*table));
}

}  // namespace localization
