/*
 * Lays a held on-screen stick's direction over the movement already in the player input, once per
 * update.
 */
#include "scenes/village/village_touch_input.h"

#include "engine/core/object.h"
#include "engine/input/player_input.h"
#include "engine/ui/on_screen_joystick.h"

namespace scenes {

void HeroStickInput::awake() {
    if (!input) input = getComponent<engine::PlayerInput>();
}

void HeroStickInput::update() {
    engine::PlayerInput* in = input.get();
    const engine::OnScreenJoystick* stick = joystick.get();
    // Without a press nothing is written, so a resting stick cannot zero the keys' movement.
    if (in && stick && stick->pressed()) in->move = stick->Direction();
}

}  // namespace scenes
