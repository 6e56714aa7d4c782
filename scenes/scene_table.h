// Every scene of the game under its build index:
//   0 main menu, 1 office night (saved levels above 1), 2 custom night,
//   3 office night that starts level 1, 4 ending, 90 the test arena (a tool scene the
//   menu does not open); further nights by the indices the menu buttons and trigger
//   volumes are set to.
#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

void registerAllScenes(engine::Runtime& runtime);

}  // namespace scenes
