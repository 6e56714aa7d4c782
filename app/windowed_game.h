// What the game adds when it runs in a window, kept apart from the game's logic so
// headless runs and simulations build the same scenes without any of it:
//   - every scene's look (its 3D room) as it loads (scenes/scene_looks.h);
//   - every scene's keyboard shortcuts and the controller's focus navigation, and the
//     keys listing on the pause panel (scenes/key_bindings.h);
//   - losing the window's focus pauses through the scene's pause menu when it has one
//     (panel shown, time stopped, sound paused until the player resumes); elsewhere
//     the window's own pause holds time while the focus is away.
// Call once, after the scene table is registered and before the first scene loads.
// The game executable and the window tests share it.
#pragma once

namespace engine {
class Runtime;
}

namespace app {

void installWindowedGame(engine::Runtime& runtime);

}  // namespace app
