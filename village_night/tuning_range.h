// Keeps a component's tuning values inside their valid ranges. The scene builder is the
// only editor these components have, so nothing else stops a value that is out of
// range: each component calls these when it wakes, and a value outside its range is
// pulled to the nearest bound (NaN to the lower bound) with one warning line naming
// the object, the field, the value and the range.
#pragma once

#include <limits>

namespace engine {
class Object;
}

namespace village {

inline constexpr float kNoUpperBound = std::numeric_limits<float>::max();

// Returns true when the value had to be changed.
bool clampTuning(const engine::Object& owner, float& value, float lo, float hi, const char* field);
bool clampTuning(const engine::Object& owner, int& value, int lo, int hi, const char* field);

}  // namespace village
