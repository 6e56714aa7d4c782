// Sits on the hero's animated model so that an animation event at the end of a vomit
// clip can end the hero's current vomit early (the vomit then completes as if its
// timer had run out, emptying the meter that caused it).
//
// Finds the hero on this object or its parents, else through the hero's Instance;
// it looks again on every EndVomit while none is found, and logs a warning then.
#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "food_hazards/editor_field.h"

namespace village {
class ThirdPersonController;
}

namespace food {

class VomitAnimationEventProxy : public engine::Component {
  public:
    engine::Ref<village::ThirdPersonController> playerController;

    static std::span<const EditorField> editorFields();

    // Animation event of the vomit clips.
    void EndVomit();
    // What an editor's reset of the component does: take the controller on this object or its parents.
    void Reset();

    void awake() override;

  private:
    village::ThirdPersonController* resolve();
};

}  // namespace food
