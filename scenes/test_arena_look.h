// Visuals for the test arena: every solid collider gets a mesh of its own shape, the
// hero a capsule body, the follow camera a render camera, and the yard a moon light
// and a lamp, so the hero and the camera can be tried in the window.
#pragma once

namespace engine {
class Scene;
class Runtime;
}  // namespace engine

namespace scenes {

inline constexpr int kTestArenaScene = 90;

void attachArenaLook(engine::Scene& scene);
// Registers the arena under kTestArenaScene (not reachable from the menu: a tool scene).
void registerTestArena(engine::Runtime& runtime);

}  // namespace scenes
