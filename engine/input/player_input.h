// The player-input component of a controlled character: the movement vector (stick
// or keys, each axis -1..1), a jump flag, a look vector and sprint / analog flags,
// as the character's controller reads them.
//
// With readDevices on, it refreshes from the Input service in its update: movement
// from the "Horizontal" / "Vertical" axes and the jump flag raised while Space is
// held. Add it before the controller that reads it, so the controller sees this
// frame's values. Tests and on-screen controls switch readDevices off and write the
// fields directly; controllers also write back (they clear the jump flag).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class PlayerInput : public Component {
  public:
    glm::vec2 move{0.f};  // x right, y forward
    glm::vec2 look{0.f};
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;
    bool readDevices = true;

    void update() override;
};

}  // namespace engine
