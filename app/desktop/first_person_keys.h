// The rooms night's desktop controls: WASD, the arrows or a game controller's left
// stick walk through the on-screen joystick; once a key or a pad is used, the mouse
// (captured while the night is played, given back on pause and at the end) or the
// right stick looks through the look field, as a finger's drag would. Played by touch
// (the on-screen controls shown, engine/ui/touch_controls_group.h) the mouse is not
// captured and is one finger: a press and drag on the stick walks, on the look field
// looks, a click on the pause button pauses; Space or the controller's A jumps through the
// jump button, and at the door taps through the tap button. The tap and attack buttons
// and the end screens' buttons answer F and E through their key buttons
// (first_person/key_buttons.h). The listing of these keys is the rooms table of
// key_bindings.cpp.
#pragma once

#include "engine/core/fwd.h"

namespace desktop {

// Look speed of a full right stick, in look-field pixels per second (0.35 degrees each).
inline constexpr float kStickLookPixelsPerSecond = 520.f;

void addFirstPersonKeys(engine::Scene& scene);

}  // namespace desktop
