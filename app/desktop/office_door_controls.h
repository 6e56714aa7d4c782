// The on-screen door and light buttons of the office night in a window. The night's
// door and light buttons (DoorManager on "LeftDoorButton" and its three siblings)
// are clickable objects in the room; here each gets a button on the room interface
// ("LeftDoorControl", "RightDoorControl", "LeftLightControl", "RightLightControl",
// under "RoomCanvas") that passes a finger's press to it, so the night's own rules
// (the second press, the locks, the power-out refusal) decide what happens. The
// buttons show their door shut (red) or their light lit (amber).
//
// Through a power-out the office interface goes (the enemy shows in the dark), and the
// controls with it, while the night's buttons go on refusing every press with the error
// sound. So a door or light key (the controller's shoulders are the door keys) pressed
// while the power is out and its control is hidden presses the night's button as the
// control would, until the death animation takes the play interface or the night ends
// otherwise. A shown control takes its own key (and refuses under a cover, as a finger).
//
// Needs the office scene's named objects; a scene without them gets no controls.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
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

// The door and light keys while the power is out and the controls are hidden.
class PowerOutDoorKeys : public engine::Component {
  public:
    struct Door {
        engine::Ref<engine::Object> control;
        engine::Ref<office::DoorManager> target;
        std::array<engine::Key, 2> keys{engine::Key::Unknown, engine::Key::Unknown};
    };
    std::vector<Door> doors;

    void update() override;
};

// Adds the four controls and the power-out's keys ("PowerOutDoorKeys"); returns how
// many controls were added (0 or 4).
int addOfficeDoorControls(engine::Scene& scene);

}  // namespace desktop
