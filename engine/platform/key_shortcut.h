// A keyboard (or game controller) shortcut for an on-screen control: when its key is
// pressed this frame the control is worked as a finger would work it:
//   - a Button is clicked (its own rules apply: interactable, canvas groups, active);
//   - any other control that takes pointers (the hold-to-hide pad, the music box's
//     wind button, a door button) gets a pointer down, and a pointer up when the key
//     is released, so holding the key holds the control.
//
// A shortcut never does what the finger could not:
//   - a UI control whose centre is covered by something else (a popup, the pause
//     panel) refuses, since a tap there would land on the cover;
//   - a control shown during this frame refuses this frame's keys, so the key that
//     opened a panel does not also work a control on it;
//   - each key works at most one control per frame: the first shortcut that acts on
//     it takes it (Escape both opens the pause panel and resumes from it, never both).
//
// Attach to the control's object; `button` defaults to the Button there. Controls
// without a RectTransform (3D objects) skip the cover test.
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
    // False: the focus navigator passes the control over. For controls of a scene's play
    // view where the controller's A is the game's own (a jump): focused, A would work them.
    bool focusable = true;

    // Whether the control would take a finger now: active, not shown this frame,
    // not covered, and (for a button) interactable.
    bool canTakeInput() const;
    // Works the control once as its key does, if canTakeInput(); returns whether it
    // acted. A pointer control stays held until release(), or until heldWith goes up
    // when one is given. The focus navigator uses these for the controller's A button.
    bool press(Key heldWith = Key::Unknown);
    void release();
    bool holding() const { return holding_; }

    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    Object* pointerTarget() const;
    std::int64_t enabledFrame_ = -1;
    bool holding_ = false;
    Key heldWith_ = Key::Unknown;
};

// Adds a shortcut to the control on controlObject (for scene builders).
KeyShortcut& addKeyShortcut(Object& controlObject, Key key);

// Whether a tap at the centre of a UI object would reach it (or one of its children).
// Objects that are not on a canvas count as reachable.
bool reachableByTap(const Object& object);

}  // namespace engine
