// The on-screen controls both walking nights lay out for a thumb on a phone held in
// landscape: a joystick (a ring and its thumb) and a drag area (an invisible field
// that collects a finger's drag). Placed in reference units (1920x1080); put them
// under a panel with an engine::TouchControlsGroup so they show while played by touch.
#pragma once

#include <string>

#include "engine/ui/on_screen_joystick.h"
#include "first_person/touch_field.h"
#include "scenes/shared/ui_builder.h"

namespace scenes {

// Ring and thumb colours: light, and seen through, over a dark night.
inline constexpr glm::vec4 kTouchRing{0.9f, 0.9f, 0.9f, 0.35f};
inline constexpr glm::vec4 kTouchThumb{0.9f, 0.9f, 0.9f, 0.45f};
// A button of the play view: seen through, so the night shows behind it.
inline constexpr glm::vec4 kTouchButton{0.2f, 0.18f, 0.2f, 0.6f};

// "<name>" (the ring, OnScreenJoystick with handleRange `range`) > "<name>Handle" (the
// thumb, never hit: the ring takes the finger).
engine::OnScreenJoystick& makeJoystick(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       Placement at, float range = 110.f);
// A button of the play view in kTouchButton, lit while held, with a localized caption of
// captionFont (reference units; the longer of the two languages' words must fit the width).
engine::Button& makeThumbButton(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                Placement at, const std::string& key, float captionFont);
// An invisible field over the parent's rect between the anchors, collecting drags.
first_person::TouchField& makeDragArea(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax);

}  // namespace scenes
