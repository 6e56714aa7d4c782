// The test arena: a walled yard for trying the hero, the follow camera and the
// character mover. Flat ground (layer 0) with a low step, a step too high to climb,
// a slope too steep to walk up, a low ceiling, walls, the hero and its camera.
//
// Layout (metres; the hero starts at the origin facing -x, the camera behind it):
//   -x        a free lane, 14 m long
//   +x, z 0   the low step (0.2 m) at x 4..8 and the high step (0.6 m) at x 10..14
//   +z        the steep slope (60 degrees) from z 6
//   -z        the low ceiling (underside 2.4 m) over z -10..-5
//   walls at x and z = +-15, 3 m high
// Objects are named "Hero", "HeroUI", "Main Camera" and "ForestLordCloseup".
#pragma once

#include "engine/core/fwd.h"

// Call inside scene.build(...) (the runtime's scene table does).
void buildTestArena(engine::Scene& scene);
