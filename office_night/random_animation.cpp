/*
 * Sets one walk bool at start; the draw excludes its upper bound, so 4 is the highest.
 */
#include "office_night/random_animation.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace office {

void randomAnimation::start() {
    rand = scene().random().range(1, 5);
    if (animatorGromdal) animatorGromdal->setBool("walk" + std::to_string(rand), true);
}

}  // namespace office
