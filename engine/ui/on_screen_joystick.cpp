/*
 * Reads a direction from a finger or from device input, kept apart so that lifting the finger
 * falls back to the device's value. Pointer handlers store the raw touch and move the handle; dead
 * zone and snapping apply only when value() is read, so the handle moves smoothly.
 */
#include "engine/ui/on_screen_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
glm::vec2 clampToUnitCircle(glm::vec2 v) {
    const float len = glm::length(v);
    return len > 1.f ? v / len : v;
}
float snap(float v) {
    return v > 0.5f ? 1.f : (v < -0.5f ? -1.f : 0.f);
}
}  // namespace

void OnScreenJoystick::setDeviceInput(glm::vec2 direction) {
    // Clamped per axis, not to the circle, so two keys held together give (1, 1).
    device_ = glm::clamp(direction, glm::vec2(-1.f), glm::vec2(1.f));
}

void OnScreenJoystick::ResetInput() {
    pointerId_ = kNoPointer;
    touch_ = glm::vec2(0.f);
    device_ = glm::vec2(0.f);
    placeHandle();
}

void OnScreenJoystick::placeHandle() {
    if (RectTransform* h = handle.get()) h->anchoredPosition = handleOffset();
}

void OnScreenJoystick::follow(glm::vec2 canvasPosition) {
    const glm::vec2 centre = layoutRectOf(object()).center();
    const float range = handleRange > 0.f ? handleRange : 1.f;
    // With a range of 110, a finger 220 to the right gives (2, 0), held to (1, 0).
    touch_ = clampToUnitCircle((canvasPosition - centre) / range);
    placeHandle();
}

void OnScreenJoystick::onPointerDown(const PointerEvent& event) {
    // A later finger takes over; the earlier one's drags and lift then fail the id check.
    pointerId_ = event.pointerId;
    follow(event.position);
}

void OnScreenJoystick::onDrag(const PointerEvent& event) {
    if (event.pointerId == pointerId_) follow(event.position);
}

void OnScreenJoystick::onPointerUp(const PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    touch_ = glm::vec2(0.f);
    placeHandle();
}

glm::vec2 OnScreenJoystick::value() const {
    glm::vec2 v = pressed() ? touch_ : device_;
    // Measured on the whole vector before snapping, so a small x still counts while y is large.
    if (glm::length(v) < std::clamp(deadZone, 0.f, 1.f)) return glm::vec2(0.f);
    if (snapX) v.x = snap(v.x);
    if (snapY) v.y = snap(v.y);
    return v;
}

}  // namespace engine
