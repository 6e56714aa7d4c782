// The village hero's on-screen stick, as the scene binds it (an editor's glue): on the
// hero, between his PlayerInput and his controller, so the controller sees this
// frame's value. While a finger (or the mouse) holds the joystick, its values, each
// -1..1, are the hero's movement vector; otherwise what PlayerInput read from the keys
// and pads stands. Lifting or losing the finger returns the stick to rest, and the
// movement with it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class OnScreenJoystick;
class PlayerInput;
}  // namespace engine

namespace scenes {

class HeroStickInput : public engine::Component {
  public:
    engine::Ref<engine::PlayerInput> input;  // the one on the same object when empty
    engine::Ref<engine::OnScreenJoystick> joystick;

    void awake() override;
    void update() override;
};

}  // namespace scenes
