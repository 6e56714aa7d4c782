// What the game adds when it runs in a window, kept apart from the game's logic so
// headless runs and simulations build the same scenes without any of it:
//   - every scene's look (its 3D room) as it loads (looks/scene_looks.h);
//   - the desktop controls of each kind of scene: the office's on-screen door and
//     light buttons (office_door_controls.h), every scene's keyboard shortcuts and the
//     controller's focus navigation, and the keys listing on the pause panel
//     (key_bindings.h);
//   - losing the window's focus pauses through the scene's pause menu when it has one
//     (panel shown, time stopped, sound paused until the player resumes); elsewhere
//     the window's own pause holds time while the focus is away.
// Call once, after the scene table is registered and before the first scene loads.
// The game executable and the window tests share it.
#pragma once

#include "engine/core/fwd.h"
#include "scenes/scene_table.h"

namespace desktop {

// The desktop controls of one scene of that kind (the door buttons before the key
// table, which binds keys to them).
void attachDesktopControls(engine::Scene& scene, scenes::SceneKind kind);
// Looks and desktop controls for every scene of the table as it loads, and the focus pause.
void installWindowedGame(engine::Runtime& runtime);
// The same without the looks: what changes the game, for a headless playback of a
// replay recorded in a window.
void installDesktopControls(engine::Runtime& runtime);

}  // namespace desktop
