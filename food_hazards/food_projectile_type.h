// The kinds of thrown food and what each does to the hero (stored as a 32-bit integer).
#pragma once

#include <cstdint>

namespace food {

enum class FoodProjectileType : std::int32_t {
    Pie = 0,       // fills the satiety meter by its amount
    Tea = 1,       // fills the thirst meter by its amount
    Cucumber = 2,  // sends the hero to the toilet; its amount is not used
};

}  // namespace food
