/*
 * Both overloads clamp a tuning value in place, return false without logging when it was already
 * in range, and otherwise log one warning and return true.
 */
#include "village_night/tuning_range.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace village {

bool clampTuning(const engine::Object& owner, float& value, float lo, float hi, const char* field) {
    // std::clamp would pass NaN through, since its comparisons with NaN are false. NaN also never
    // equals c, so the replacement still reaches the warning.
    const float c = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (c == value) return false;
    if (hi == kNoUpperBound)
        engine::log::warn("'", owner.name(), "': ", field, " ", value, " must be at least ", lo, "; using ",
                          c);
    else
        engine::log::warn("'", owner.name(), "': ", field, " ", value, " is outside ", lo, "..", hi,
                          "; using ", c);
    value = c;
    return true;
}

bool clampTuning(const engine::Object& owner, int& value, int lo, int hi, const char* field) {
    const int c = std::clamp(value, lo, hi);
    if (c == value) return false;
    engine::log::warn("'", owner.name(), "': ", field, " ", value, " is outside ", lo, "..", hi, "; using ",
                      c);
    value = c;
    return true;
}

}  // namespace village
