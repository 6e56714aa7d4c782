// The door challenge's room as its models show it: the final door (rooms_door.glb), whose
// night's states show Open and, on a slam, Slam held shut; the guard behind it
// (door_guard.glb), who runs while he paces and idles between his turns; at a
// slam the door has him put in the doorway, and he lunges out of it at the camera (his
// Lunge clip, while the figure is carried from in front of the door to just before the
// lens, lit by a red light there), his grin held close until the challenge has him pace again. The cutscene's
// guard reels from the pie (Hit). Each is the box figure it was when its file gives no
// model (then RoomsLook sways and swings those instead, as before).
#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace engine {
class Light;
}
namespace rooms {
class FinalRoomDoorChallenge;
}

namespace looks {

class DoorGuardFigure : public engine::Component {
  public:
    engine::Ref<rooms::FinalRoomDoorChallenge> challenge;
    engine::Ref<engine::Animator> figure;   // the figure's own (null with the box figure)
    engine::Ref<engine::Object> guard;      // the night's guard object the figure hangs on
    engine::Ref<engine::Object> camera;     // the one he lunges at
    engine::Ref<engine::Light> scareLight;  // at the lens, lighting his face while he lunges
    glm::vec3 lungeHead{0.f};               // his head at the lunge's held end, in his own space

    void lateUpdate() override;

  private:
    bool lunging_ = false;
    float lungeTime_ = 0.f;
    glm::vec3 lungeTo_{0.f};
    glm::vec3 last_{0.f};
};

struct DoorRoomFigures {
    engine::Object* boxDoor = nullptr;   // the box door's root (its "Hinge" swung by the look), or null
    engine::Object* boxGuard = nullptr;  // the box guard (its "Upper" swayed by the look), or null
};
// Under the scene's "Door", "Guard" and "CutsceneGuard".
DoorRoomFigures buildDoorRoomFigures(engine::Scene& scene);

}  // namespace looks
