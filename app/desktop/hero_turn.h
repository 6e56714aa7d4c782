// Turning the village hero in a window: Q and E (the controller's bumpers), the
// controller's right stick ("LookX") and a drag on the scene's turn field (a finger, or
// the mouse as one, on the right half of the screen) turn him about the vertical, and
// the follow camera swings round behind him. The drag is scaled by the saved look
// sensitivity ("sens", 2 by default, as the rooms' look is). Only while he may be
// controlled (not locked by a raid or the night's end) and time runs; a drag made
// meanwhile is dropped.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace village {
class ThirdPersonController;
}
namespace first_person {
class TouchField;
}

namespace desktop {

class HeroTurn : public engine::Component {
  public:
    engine::Ref<village::ThirdPersonController> hero;
    engine::Ref<first_person::TouchField> turnField;
    float degreesPerSecond = 150.f;  // keys and stick at full tilt
    float degreesPerUnit = 0.2f;     // a drag, reference units, at the default sensitivity

    void start() override;
    void update() override;

  private:
    float sensitivity_ = 1.f;  // the saved factor over its default
};

// Adds a HeroTurn for the scene's hero (the ThirdPersonController's instance) and its
// "TurnField".
void addHeroTurn(engine::Scene& scene);

}  // namespace desktop
