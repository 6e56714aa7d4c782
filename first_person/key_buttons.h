// Key buttons: placed beside an on-screen button so that a key of a keyboard presses
// the same button. Every frame in which their key went down they invoke the button's
// click callbacks exactly as a tap would, whether or not the button is interactable.
//
// AButton, DButton, FButton, RButton, SButton and MouseButton1 use the button set by
// the builder; EButton1 and Eskip take the button on their own object at start. A key
// button left without a button logs one line and does nothing (it never crashes).
// MouseButton1's key is the primary mouse button: pointer 0 pressing down this frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace first_person {

class KeyButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;

    void start() override;
    void update() override;

  protected:
    // key == Key::Unknown stands for the primary mouse button.
    KeyButton(engine::Key key, bool buttonFromOwnObject) : key_(key), fromOwnObject_(buttonFromOwnObject) {}

  private:
    bool pressedThisFrame() const;
    engine::Key key_;
    bool fromOwnObject_;
    bool missingLogged_ = false;
};

class AButton : public KeyButton {
  public:
    AButton() : KeyButton(engine::Key::A, false) {}
};
class DButton : public KeyButton {
  public:
    DButton() : KeyButton(engine::Key::D, false) {}
};
class EButton1 : public KeyButton {
  public:
    EButton1() : KeyButton(engine::Key::E, true) {}
};
class Eskip : public KeyButton {
  public:
    Eskip() : KeyButton(engine::Key::E, true) {}
};
class FButton : public KeyButton {
  public:
    FButton() : KeyButton(engine::Key::F, false) {}
};
class MouseButton1 : public KeyButton {
  public:
    MouseButton1() : KeyButton(engine::Key::Unknown, false) {}
};
class RButton : public KeyButton {
  public:
    RButton() : KeyButton(engine::Key::R, false) {}
};
class SButton : public KeyButton {
  public:
    SButton() : KeyButton(engine::Key::S, false) {}
};

}  // namespace first_person
