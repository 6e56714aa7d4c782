/*
 * Clamps a field in place and logs a warning when that changes it, with one template building the
 * message for both number types.
 */
#include "rooms_night/field_range.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace rooms {

namespace {
template <class T>
void warn(const engine::Object& owner, const char* component, const char* field, T value, T lo, T hi,
          T used) {
    // The type's maximum as upper bound stands for no limit, so atLeast calls get the message
    // without a range.
    if (hi == std::numeric_limits<T>::max())
        engine::log::warn(component, " on '", owner.name(), "': ", field, " ", value, " is below ", lo,
                          "; using ", used);
    else
        engine::log::warn(component, " on '", owner.name(), "': ", field, " ", value, " is outside ", lo,
                          "..", hi, "; using ", used);
}
}  // namespace

bool inRange(const engine::Object& owner, const char* component, const char* field, float& value, float lo,
             float hi) {
    // Comparisons with NaN are false, so clamp would hand it back unchanged; it becomes the lower
    // bound instead.
    const float c = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (c == value) return false;
    // Runs before the assignment so that the message still has the old value.
    warn(owner, component, field, value, lo, hi, c);
    value = c;
    return true;
}

bool inRange(const engine::Object& owner, const char* component, const char* field, int& value, int lo,
             int hi) {
    const int c = std::clamp(value, lo, hi);
    if (c == value) return false;
    warn(owner, component, field, value, lo, hi, c);
    value = c;
    return true;
}

}  // namespace rooms
