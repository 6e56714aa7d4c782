// Buttons and callbacks that load a scene: StartGame loads the office night (scene 1)
// without touching the saved progress; loadScene loads the build index it is set to
// (the village and rooms nights are reached this way). An index that is not in the
// build is logged by the runtime and nothing happens.
#pragma once

#include "engine/core/component.h"

namespace meta {

class StartGame : public engine::Component {
  public:
    void newGame();
};

class loadScene : public engine::Component {
  public:
    int index = 0;
    void loadsc();
};

}  // namespace meta
