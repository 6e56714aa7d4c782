// A fixed-position virtual joystick: a UI area whose press and drag give a direction,
// horizontal and vertical each -1..1 (x right, y up / forward), the handle's offset
// from the area's centre divided by handleRange and held to the unit circle. Lifting
// the finger returns it to rest. Values below deadZone in length read as 0; snapX /
// snapY round an axis to -1, 0 or 1.
//
// Keyboards and gamepads drive the same joystick through setDeviceInput (the desktop
// controls call it every frame); a finger on the area wins while it is held. Values are
// read after the UI's pointer dispatch, so every component sees one value per frame.
// Units: canvas reference units (1920x1080).
//
// Drawn as a ring (the joystick's own image) and a thumb: the `handle` rect, a child
// anchored at the ring's centre, follows the finger (device input leaves it centred).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class RectTransform;

class OnScreenJoystick : public Component {
  public:
    float handleRange = 110.f;  // reference units from the centre to full deflection, > 0
    float deadZone = 0.f;       // 0..1 of full deflection
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> handle;  // the thumb, optional

    float Horizontal() const { return value().x; }
    float Vertical() const { return value().y; }
    glm::vec2 Direction() const { return value(); }
    bool pressed() const { return pointerId_ != kNoPointer; }
    // The handle's offset from the centre in reference units, for drawing it.
    glm::vec2 handleOffset() const { return touch_ * handleRange; }

    // Keys or a stick, each axis -1..1; held until replaced (send zero to release).
    void setDeviceInput(glm::vec2 direction);
    // Back to rest with zero input: the finger is forgotten and the device input cleared.
    void ResetInput();

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override { ResetInput(); }

  private:
    static constexpr int kNoPointer = -999;
    glm::vec2 value() const;
    void follow(glm::vec2 canvasPosition);
    void placeHandle();

    int pointerId_ = kNoPointer;
    glm::vec2 touch_{0.f};   // -1..1 each, inside the unit circle
    glm::vec2 device_{0.f};  // -1..1 each
};

}  // namespace engine
