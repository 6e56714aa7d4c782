// Valid ranges of the food components' tuning values, held outside an editor too.
//
// An editor refuses a value outside a field's range; a scene builder or a tuning file
// can still set one. These helpers put such a value back on the nearest bound (NaN
// counts as the lower bound) and log one line naming the component, its object and
// the field, so a bad value is reported once and then stays in range.
#pragma once

#include <limits>
#include <string_view>

namespace engine {
class Object;
}

namespace food {

inline constexpr float kUnbounded = std::numeric_limits<float>::max();

// Returns true when the value had to be changed.
bool holdInRange(float& value, float lo, float hi, std::string_view component, const engine::Object& owner,
                 std::string_view field);
bool holdInRange(int& value, int lo, int hi, std::string_view component, const engine::Object& owner,
                 std::string_view field);

}  // namespace food
