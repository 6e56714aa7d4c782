// The look each kind of scene wears in a window: the menu's room, the office for the
// office nights and the custom night, the ending's office and the arena's meshes. The
// scene table (scenes/scene_table.h) gives every scene its kind. Looks are
// presentation only: headless runs and simulations build the same scenes without
// them, so no game logic may depend on one, and a look adds no input.
#pragma once

#include "engine/core/fwd.h"
#include "scenes/scene_table.h"

namespace looks {

// Attaches the look of that kind of scene.
void attachLook(engine::Scene& scene, scenes::SceneKind kind);
// Attaches the look of each scene of the table as it loads (call before the first
// scene loads); scenes outside the table are left alone.
void installSceneLooks(engine::Runtime& runtime);

}  // namespace looks
