// The on-screen door and light buttons of the office night in a window. The night's
// door and light buttons (DoorManager on "LeftDoorButton" and its three siblings)
// are clickable objects in the room; here each gets a button on the room interface
// ("LeftDoorControl", "RightDoorControl", "LeftLightControl", "RightLightControl",
// under "RoomCanvas") that passes a finger's press to it, so the night's own rules
// (the second press, the locks, the power-out refusal) decide what happens. The
// buttons show their door shut (red) or their light lit (amber).
//
// Needs the office scene's named objects; a scene without them gets no controls.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/ui/fwd.h"

namespace office {
class DoorManager;
}

namespace desktop {

class OfficeDoorControl : public engine::Component {
  public:
    engine::Ref<office::DoorManager> target;
    engine::Ref<engine::Image> background;

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent&) override;
    void lateUpdate() override;
};

// Adds the four controls; returns how many were added (0 or 4).
int addOfficeDoorControls(engine::Scene& scene);

}  // namespace desktop
