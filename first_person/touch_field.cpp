/*
 * Adds up the drag of one tracked pointer until a caller takes the sum and clears it.
 */
#include "first_person/touch_field.h"

#include "engine/ui/pointer_event.h"

namespace first_person {

glm::vec2 TouchField::ConsumeOffset() {
    const glm::vec2 taken = touchOffset;
    touchOffset = glm::vec2(0.f);
    return taken;
}

void TouchField::ResetTouch() {
    pressed = false;
    pointerId = kNoPointer;
    touchOffset = glm::vec2(0.f);
}

void TouchField::onPointerDown(const engine::PointerEvent& event) {
    pressed = true;
    pointerId = event.pointerId;
    touchOffset = glm::vec2(0.f);
}

void TouchField::onDrag(const engine::PointerEvent& event) {
    if (pressed && event.pointerId == pointerId) touchOffset += event.delta;
}

void TouchField::onPointerUp(const engine::PointerEvent& event) {
    // After a second finger takes over, the first one's release no longer matches, so it leaves
    // the current drag running.
    if (event.pointerId == pointerId) ResetTouch();
}

}  // namespace first_person
