// Short names of keys as a player reads them on a keyboard or a game controller
// ("Q", "Esc", "Shift", "F1", "Pad A"), for control listings and logs.
#pragma once

#include <string_view>

#include "engine/input/input.h"

namespace engine {

// "?" for Key::Unknown and anything outside the enum.
std::string_view keyName(Key key);

}  // namespace engine
