// How the rewards reach the office night without this library depending on it: the
// office scene's binding (scenes/office/office_meta.cpp) installs these operations on the
// running game when it builds an office night, and the rewards call them. Each returns
// false when there is nothing to give the reward to (no office night, no bar); the
// caller then logs and grants nothing.
#pragma once

#include <functional>

#include "engine/core/fwd.h"

namespace meta {

struct OfficeLink {
    std::function<bool(float)> addHunger;  // adds to the hunger bar's fill (0..1, capped by the bar)
    std::function<bool(float)> addThirst;  // adds to the thirst bar's fill
    std::function<bool(int)> addPower;     // adds to the clock's power, no upper limit

    // The running game's link; empty operations when no office night installed one.
    static OfficeLink& of(engine::Runtime& runtime);
    static OfficeLink& get();
};

}  // namespace meta
