/*
 * Turns pointer events into a pressed flag and clicks, and works out the state and its colour on
 * demand. Pointer clicks and direct calls both go through click(), which checks again that the
 * button may act.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::awake() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
}

bool Button::isInteractable() const {
    return interactable && groupsInteractable(object());
}

Button::State Button::state() const {
    // Tested before the flag, so a button blocked mid-press shows as disabled at once.
    if (!isInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

glm::vec4 Button::stateColor() const {
    switch (state()) {
        case State::Normal:
            return normalColor;
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
    }
    return normalColor;
}

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerDown(const PointerEvent&) {
    // Set before click(): a handler that disables the button clears the flag through onDisable,
    // and setting it afterwards would bring it back.
    pressed_ = isInteractable();
    if (clickOnPress) click();
}
void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Button::onPointerClick(const PointerEvent&) {
    if (!clickOnPress) click();
}

}  // namespace engine
