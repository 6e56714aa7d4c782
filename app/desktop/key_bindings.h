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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/input/input.h"
#include "localization/localization.h"
#include "scenes/scene_table.h"

namespace desktop {

struct KeyBinding {
    std::string_view object;
    std::array<engine::Key, 2> keys{engine::Key::Unknown, engine::Key::Unknown};
    std::string_view english, russian;
    bool held = false;      // acts while the key is held (hide, wind the music box)
    bool optional = false;  // a control only some set-ups have (the links, from the settings)
};

// The table of a kind of scene; empty for scenes without on-screen controls.
std::span<const KeyBinding> keyBindingsFor(scenes::SceneKind kind);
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
