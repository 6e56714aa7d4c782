// A keyboard (and gamepad, through the keys it drives) shortcut for an on-screen
// button: when the key is pressed this frame, the button is clicked as if tapped.
// The button's own rules apply (interactable, canvas groups, active), so a shortcut
// never does what the finger could not. Attach to the button's object, or set button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"

namespace engine {

class Button;
class Object;

class KeyShortcut : public Component {
public:
    KeyShortcut() = default;
    explicit KeyShortcut(Key k) : key(k) {}
    Key key = Key::Unknown;
    Ref<Button> button;  // defaults to the Button on this object

    void update() override;
};

// Adds a shortcut to the button on buttonObject (for scene builders).
KeyShortcut& addKeyShortcut(Object& buttonObject, Key key);

}  // namespace engine
