// The custom night (build index 2): the office night built with the custom flag, so it
// plays the night chosen in the menu ("custom") and a win does not raise the level,
// with the menu side's rewards, pause and labels added.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace scenes {

void buildCustomNightScene(engine::Scene& scene);

}  // namespace scenes
