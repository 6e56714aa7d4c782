// Which look each scene of the game wears in a window: the menu's room (0), the
// office for the nights (1, 3) and the custom night (2), the ending's office (4) and
// the arena's meshes (90). The looks are presentation only: headless runs and
// simulations build the same scenes without them, so no game logic may depend on one.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace scenes {

// Attaches the look of the scene at buildIndex; scenes without one are left alone.
void attachSceneLook(engine::Scene& scene, int buildIndex);
// Attaches every scene's look as it loads (call before the first scene loads).
void installSceneLooks(engine::Runtime& runtime);

}  // namespace scenes
