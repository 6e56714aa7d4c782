/*
 * Polls for a key press, or for the first finger touching down, and turns it into a click on a
 * linked button.
 */
#include "first_person/key_buttons.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace first_person {

void KeyButton::start() {
    if (fromOwnObject_) button = getComponent<engine::Button>();
}

bool KeyButton::pressedThisFrame() const {
    const engine::Input& in = engine::Input::of(scene().runtime());
    if (key_ != engine::Key::Unknown) return in.getKeyDown(key_);
    // Only the Began phase counts, so holding the finger down clicks once.
    for (const engine::Touch& t : in.touches())
        if (t.fingerId == 0 && t.phase == engine::TouchPhase::Began) return true;
    return false;
}

void KeyButton::update() {
    if (!pressedThisFrame()) return;
    engine::Button* b = button.get();
    if (!b) {
        // The flag is per component and is not reset, even if a button is set later.
        if (!missingLogged_)
            engine::log::warn("key button on '", object().name(),
                              "' has no button to press; set its button (or put one on its object)");
        missingLogged_ = true;
        return;
    }
    b->onClick.invoke();
}

}  // namespace first_person
