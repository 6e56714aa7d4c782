/*
 * Clamps a tuning value in place and warns only when it changed, so a second call on the same
 * value is silent.
 */
#include "food_hazards/tuning_range.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace food {

bool holdInRange(float& value, float lo, float hi, std::string_view component, const engine::Object& owner,
                 std::string_view field) {
    // std::clamp would hand NaN back unchanged, so it is caught first; the comparison below then
    // sees a difference, since NaN equals nothing, and the value is replaced by lo.
    const float held = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (held == value) return false;
    engine::log::warn(component, " on '", owner.name(), "': ", field, " ", value,
                      " is outside its range; using ", held);
    value = held;
    return true;
}

bool holdInRange(int& value, int lo, int hi, std::string_view component, const engine::Object& owner,
                 std::string_view field) {
    const int held = std::clamp(value, lo, hi);
    if (held == value) return false;
    engine::log::warn(component, " on '", owner.name(), "': ", field, " ", value,
                      " is outside its range; using ", held);
    value = held;
    return true;
}

}  // namespace food
