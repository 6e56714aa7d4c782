// Visuals for the test arena: every solid collider gets a mesh of its own shape, the
// hero a capsule body, the follow camera a render camera, and the yard a moon light
// and a lamp, so the hero and the camera can be tried in the window.
#pragma once

#include "engine/core/fwd.h"

namespace looks {

void attachArenaLook(engine::Scene& scene);

}  // namespace looks
