/*
 * Sets a canvas group's alpha on each update by whether touch was the last input device used.
 */
#include "engine/ui/touch_controls_group.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void TouchControlsGroup::awake() {
    CanvasGroup* g = getComponent<CanvasGroup>();
    // Added when the object has none, so update() has a group to fade.
    group_ = g ? g : &object().addComponent<CanvasGroup>();
}

void TouchControlsGroup::update() {
    shown_ = Input::of(scene().runtime()).lastDevice() == InputDevice::Touch;
    if (CanvasGroup* g = group_.get()) g->alpha = shown_ ? shownAlpha : hiddenAlpha;
}

}  // namespace engine
