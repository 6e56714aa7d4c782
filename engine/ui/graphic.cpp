/*
 * Limits an image's fill to its range, so 1.2 is stored as exactly 1.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

}  // namespace engine
