// How the village's food hazards are drawn and heard in a window: the turrets (a post
// or wall bracket, a camera head that sweeps with its pivot, a green and a red bulb that
// glow with their lights, a beep on every red blink), the food in flight (a pie, a cup,
// a cucumber on every spawned piece), the outhouse, the toilet view (its room, the
// toilet, a door swinging with the door animator, a camera for the view), and the hero:
// knocked flat while down, doubled over with a green stream while vomiting (and the
// retching heard), a speech bubble while he mumbles a phrase.
//
// Attach after the village look, on a scene built by buildFoodHazards
// (scenes/village/village_food.h). Presentation only: it reads the food components and
// writes only its own models; what it finds it finds once, when attached.
#pragma once

#include "engine/core/fwd.h"

namespace looks {

void attachVillageFoodLook(engine::Scene& scene);

}  // namespace looks
