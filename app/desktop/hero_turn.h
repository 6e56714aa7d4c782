// Turning the village hero from the desktop: Q and E (the controller's bumpers), the
// controller's right stick ("LookX") and a mouse drag turn him about the
// vertical, and the follow camera swings round behind him. Only while he may be
// controlled (not locked by a raid or the night's end) and time runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace village {
class ThirdPersonController;
}

namespace desktop {

class HeroTurn : public engine::Component {
  public:
    engine::Ref<village::ThirdPersonController> hero;
    float degreesPerSecond = 150.f;  // keys and stick at full tilt
    float degreesPerPixel = 0.3f;    // a mouse drag, window pixels

    void update() override;
};

// Adds a HeroTurn for the scene's hero (the ThirdPersonController's instance).
void addHeroTurn(engine::Scene& scene);

}  // namespace desktop
