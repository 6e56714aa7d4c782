// A clickable UI element. A click (pointer down and up over the same button) invokes
// onClick when the button is interactable and every canvas group above allows it.
// With clickOnPress the click comes as the pointer lands instead, once per finger
// that lands (tapping games count fingers landing, not lifting). The target graphic
// is tinted with the colour of the current state.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Graphic;

class Button : public Component {
  public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    bool clickOnPress = false;
    CallbackList onClick;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;
    State state() const;
    glm::vec4 stateColor() const;
    // As if clicked by a player (used by keyboard shortcuts and tests). Refused when
    // not interactable or inactive; returns whether onClick ran.
    bool click();

    void awake() override;
    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
