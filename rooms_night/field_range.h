// Holds a tuning field inside the range an editor would enforce: a value outside it
// (NaN included) is replaced by the nearest bound, with one warning naming the
// component, its object, the field and both values. Used when a component wakes.
#pragma once

#include <limits>

#include "engine/core/fwd.h"

namespace rooms {

// Returns true when the value was changed.
bool inRange(const engine::Object& owner, const char* component, const char* field, float& value, float lo,
             float hi);
bool inRange(const engine::Object& owner, const char* component, const char* field, int& value, int lo,
             int hi);

inline bool atLeast(const engine::Object& owner, const char* component, const char* field, float& value,
                    float lo) {
    return inRange(owner, component, field, value, lo, std::numeric_limits<float>::max());
}
inline bool atLeast(const engine::Object& owner, const char* component, const char* field, int& value,
                    int lo) {
    return inRange(owner, component, field, value, lo, std::numeric_limits<int>::max());
}

}  // namespace rooms
