// The game's settings that are data, not code: the ad network's application key and
// testing switch, the outbound links of the menu and the build indices of the nights
// that the menu reaches through buttons. Read from assets/settings/game.json.
//
// A missing or broken file, or a field of the wrong type, logs a line and leaves that
// field at its default here: no application key (ads stay off), no links (the panel is
// empty) and no extra night scenes (their menu buttons stay greyed out, as they do for an
// index under which no scene is registered yet).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fwd.h"

namespace meta {

struct OutboundLink {
    std::string caption;  // a text-table key
    std::string url;
};

struct GameSettings {
    std::string adAppKey;  // 48 lowercase hex digits
    bool adTestingMode = false;
    std::string storePageUrl;         // the review request opens it
    std::string promotionUrl;         // the one-time promotion popup opens it
    std::vector<OutboundLink> links;  // the menu's links panel
    int villageNightScene = -1;       // -1: not in this build
    int roomsNightScene = -1;

    // Parses the JSON text; whatever is missing or malformed keeps its default, with a log line.
    static GameSettings fromJson(std::string_view text);
    static GameSettings loadFile(const std::string& file);

    // The running game's settings: the runtime's GameSettings service, loaded from the
    // assets on first use when the app did not provide one. get() reads the current runtime's.
    static const GameSettings& of(engine::Runtime& runtime);
    static const GameSettings& get();
};

}  // namespace meta
