// Forward declarations of engine/input/: touches, keys, the on-screen joystick and player
// input. Include this instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

struct Touch;
class Input;
class PlayerInput;

}  // namespace engine
