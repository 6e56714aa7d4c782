// The custom night (build index 2): the office night built with the custom flag, so it
// plays the night chosen in the menu ("custom") and a win does not raise the level,
// with the menu side's rewards, pause and labels added.
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

void buildCustomNightScene(engine::Scene& scene);

}  // namespace scenes
