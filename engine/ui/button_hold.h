// What a Button does while it is held, for actions that start as the finger lands and
// last while it stays (an attack that repeats while held, a jump taken on the press):
// onDown when a pointer (a finger, the mouse) presses the button, onUp once that
// pointer lifts or is cancelled, or when the button is disabled or stops being
// interactable while held. One pointer at a time: others pressing it meanwhile are
// ignored. The Button on the same object draws the pressed state and keeps its click.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Button;

class ButtonHold : public Component {
  public:
    CallbackList onDown;
    CallbackList onUp;

    bool held() const { return pointer_ != kNone; }

    void awake() override;
    void update() override;
    void onDisable() override { release(); }
    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    static constexpr int kNone = -999;
    void release();
    Ref<Button> button_;
    int pointer_ = kNone;
};

}  // namespace engine
