/*
 * Tracks the one pointer that holds the button; every end of a hold goes through release(), which
 * runs onUp once.
 */
#include "engine/ui/button_hold.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"

namespace engine {

void ButtonHold::awake() {
    button_ = getComponent<Button>();
}

void ButtonHold::update() {
    const Button* b = button_.get();
    // Polled because a canvas group above can block the button without a pointer event.
    if (held() && (!b || !b->isInteractable())) release();
}

void ButtonHold::onPointerDown(const PointerEvent& e) {
    const Button* b = button_.get();
    if (held() || !b || !b->isActiveAndEnabled() || !b->isInteractable()) return;
    pointer_ = e.pointerId;
    onDown.invoke();
}

void ButtonHold::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void ButtonHold::release() {
    if (!held()) return;
    // Cleared before onUp runs, so a handler that disables this component finds nothing held.
    pointer_ = kNone;
    onUp.invoke();
}

}  // namespace engine
