/*
 * Turns the settings file into a GameSettings by starting from the defaults and overwriting a
 * field only when its value converts. Calls go from get to of, which loads the file on first use
 * and keeps the result as a runtime service, so later calls do not read the file again.
 */
#include "meta/game_settings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "meta/asset_path.h"

namespace meta {

namespace {
using nlohmann::json;

// An absent name is silent, and a failed conversion throws before the assignment, leaving the
// field untouched. The library converts between number types, so 2.7 read into an int becomes 2
// without a warning.
template <class T>
void read(const json& doc, const char* name, T& field) {
    if (!doc.contains(name)) return;
    try {
        field = doc.at(name).get<T>();
    } catch (const json::exception&) {
        engine::log::warn("settings: '", name, "' has the wrong type; keeping its default");
    }
}
}  // namespace

GameSettings GameSettings::fromJson(std::string_view text) {
    GameSettings s;
    // With exceptions switched off, broken text yields a discarded value, which the next check
    // catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log::warn("settings: the file is not a JSON object; using defaults (no ads, no links)");
        return s;
    }
    read(doc, "adAppKey", s.adAppKey);
    read(doc, "adTestingMode", s.adTestingMode);
    read(doc, "storePageUrl", s.storePageUrl);
    read(doc, "promotionUrl", s.promotionUrl);
    read(doc, "villageNightScene", s.villageNightScene);
    read(doc, "roomsNightScene", s.roomsNightScene);
    if (doc.contains("links") && doc["links"].is_array()) {
        for (const json& link : doc["links"]) {
            OutboundLink l;
            // An entry that is not an object leaves the link empty, so it is skipped below like
            // one lacking its url. A link without a caption is kept.
            if (link.is_object()) {
                read(link, "caption", l.caption);
                read(link, "url", l.url);
            }
            if (l.url.empty())
                engine::log::warn("settings: a link without an address is skipped");
            else
                s.links.push_back(std::move(l));
        }
    }
    return s;
}

GameSettings GameSettings::loadFile(const std::string& file) {
    std::string text;
    if (!readAssetFile(file, text)) {
        engine::log::warn("settings: using defaults (no ads, no links)");
        return {};
    }
    return fromJson(text);
}

const GameSettings& GameSettings::of(engine::Runtime& runtime) {
    if (auto* s = runtime.services().find<GameSettings>()) return *s;
    auto loaded =
        std::make_shared<GameSettings>(GameSettings::loadFile(assetPath("settings/game.json").string()));
    return runtime.services().provide(std::move(loaded));
}

const GameSettings& GameSettings::get() {
    return GameSettings::of(engine::Runtime::active());
}

}  // namespace meta
