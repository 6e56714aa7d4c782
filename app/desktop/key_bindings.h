// The keyboard shortcuts of every on-screen control, one table per scene: the
// control's object name, its keys (one or two), what it does in English and Russian,
// and whether it acts while held. In a window each scene gets its table as
// KeyShortcuts when it loads, and a focus navigator so a game controller reaches
// every control too (D-pad to move, A to press; see engine/platform/focus_navigator.h).
// The same table writes the "Keys" listing on the office's pause panel and the
// README's controls section, so the three never disagree.
//
// Keys left out of every table on purpose: Space and Enter (the controller's A and
// the navigator's press), Tab (the navigator's next). The window's own keys (full screen,
// the frame-time counter) act in every scene and have a table of their own, without objects.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/input/input.h"
#include "localization/localization.h"
#include "scenes/scene_table.h"

namespace desktop {

// The views of a scene a control can be worked in, one bit each (a scene's panels
// that cover one another: the office's room, its monitor, the pause panel, the
// guide; the menu's main panel and what its buttons open). Within one view a key has
// one meaning: no two entries whose views overlap share a key.
using Views = std::uint16_t;
inline constexpr Views kEveryView = 0xFFFF;

namespace office_views {
inline constexpr Views room = 1, monitor = 2, pause = 4, guide = 8;
}
namespace village_views {
inline constexpr Views play = 1, raid = 2, pause = 4, won = 8, lost = 16, toilet = 32;
}
namespace rooms_views {
inline constexpr Views play = 1, door = 2, pause = 4, ended = 8;
}
namespace menu_views {
inline constexpr Views main = 1, customNight = 2, shop = 4, settings = 8, links = 16, review = 32,
                       promotion = 64;
}

struct KeyBinding {
    std::string_view object;
    std::array<engine::Key, 2> keys{engine::Key::Unknown, engine::Key::Unknown};
    std::string_view english, russian;
    bool held = false;      // acts while the key is held (hide, wind the music box)
    bool optional = false;  // a control only some set-ups have (the links, from the settings)
    Views views = kEveryView;
    // False for the controls of a night's play view where the controller's A jumps: the
    // focus frame passes them over, so A never works them (X, Start have their keys).
    bool focusable = true;
    // For an entry whose keys the scene reads itself (no object: the rooms door's F and
    // Space), the on-screen control the keys stand for in the texts that name keys
    // ("{TapButton}" in the door's hint); bindingOf finds the entry by it.
    std::string_view namedInTexts = {};
};

// The entry of a table for a control (by its object, or by the name it has in the texts
// for an entry without one), or null.
const KeyBinding* bindingOf(scenes::SceneKind kind, std::string_view object);
// Its keys' names, as the listings write them: "Up / W".
std::string keyNames(const KeyBinding& binding);

// The table of a kind of scene; empty for scenes without on-screen controls.
std::span<const KeyBinding> keyBindingsFor(scenes::SceneKind kind);
// Keys a kind of scene reads itself rather than through a control (the village hero's
// run, turn and jump), listed beside its table; empty for the others.
std::span<const KeyBinding> characterKeyBindings(scenes::SceneKind kind);
// The window's own keys (engine/platform/window_loop.h), the same in every scene.
std::span<const KeyBinding> windowKeyBindings();

// Adds the table's shortcuts to the scene's controls and a "FocusNavigator" object,
// and writes the listing onto a "PausePanel" if the scene has one; returns how many
// controls got shortcuts. Controls missing from the scene are skipped.
int attachKeyBindings(engine::Scene& scene, scenes::SceneKind kind);

// "Q  left door" lines for a scene, in table order; neighbours with the same caption
// share a line ("0–8  camera").
std::vector<std::string> keysListing(scenes::SceneKind kind, localization::Language language);
// The controls section of the README: a markdown table per group of scenes.
std::string controlsMarkdown();

}  // namespace desktop
