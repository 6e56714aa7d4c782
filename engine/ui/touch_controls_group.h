// The root of a scene's on-screen controls (a joystick, look and turn areas, jump and
// attack buttons): drawn while the player plays with fingers, or with the mouse, which
// is one finger, and faded out once a key or a pad is used (Input::lastDevice).
//
// Only the drawing changes: hidden controls still take a finger, and the touch that
// lands on one shows them again in the same frame, before the UI's pointer dispatch
// sees it. So what a touch does never depends on what was shown.
//
// Uses the CanvasGroup on its object (added when missing); its alpha is the group's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class CanvasGroup;

class TouchControlsGroup : public Component {
  public:
    float shownAlpha = 1.f;
    float hiddenAlpha = 0.f;

    bool shown() const { return shown_; }

    void awake() override;
    void update() override;

  private:
    Ref<CanvasGroup> group_;
    bool shown_ = true;
};

}  // namespace engine
