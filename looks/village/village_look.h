// How the village night is drawn and heard in a window: the village at night under a
// dim moon and fog, the lamp on the square as the brightest light, the lit windows, the
// hero, the guard, Gena at her window and in the village while present, each house's
// mini-game room with its camera; and the night's sounds (an ambience, Gena coming, the
// guard's run, a hit, the taps, the win and the loss).
//
// Presentation only: it builds models under the scene's named objects (see
// scenes/village/village_scene.h), adds cameras, lights, audio sources and a listener,
// and a VillageLookSync that reads the night's state each frame. It adds no input and
// changes no game state.
#pragma once

#include "engine/core/fwd.h"

namespace looks {

void attachVillageLook(engine::Scene& scene);

}  // namespace looks
