// The number keys of the office night in the room: a finger would tap "CAMERAS" and
// then the camera's button once the monitor is up, so a number key pressed with the
// monitor down raises it (through the cameras button, so the night's own refusals
// apply) and, once it is up, chooses that camera; one pressed while the monitor rises
// waits for it likewise. With the monitor up the camera buttons' own shortcuts act.
//
// A key that the cameras button refuses (the view turned away from the TV, the power
// out, a panel over it) is dropped, as is a wait that the monitor never ends (a death
// during the rise).
#pragma once

#include "engine/core/component.h"

namespace desktop {

class OfficeCameraKeys : public engine::Component {
  public:
    void update() override;
    int pending() const { return pending_; }

    static constexpr float kGiveUpSeconds = 3.f;  // the rise takes 1.7 s with the lean-in

  private:
    bool rising() const;
    int pending_ = -1;
    float waited_ = 0.f;
};

// Adds the component to the office scene (needs its "CamButton"); returns whether it did.
bool addOfficeCameraKeys(engine::Scene& scene);

}  // namespace desktop
