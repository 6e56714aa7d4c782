// A short shake of the toilet view's camera on every successful tap: the camera's
// local pose jitters by a random offset and tilt that fade out over `duration`, then
// returns exactly to where it stood. Runs on real time (once per frame), so it plays
// at time scale 0. A new shake restarts from the pose the camera had before the one
// it interrupts; disabling the component stops the shake and restores that pose.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace food {

class ToiletCameraShake : public engine::Component {
  public:
    engine::Ref<engine::Object> cameraTransform;  // this object when empty
    float duration = 0.22f;                       // real s, >= 0.01
    float positionAmount = 0.035f;                // metres, >= 0
    float rotationAmount = 1.2f;                  // degrees, >= 0
    float frequency = 35.f;                       // >= 0.1

    void PlayShake();
    bool shaking() const { return static_cast<bool>(_shakeRoutine); }

    void awake() override;
    void onDisable() override;

  private:
    void validate();
    void restorePose();
    engine::Routine shakeRoutine();

    glm::vec3 _startLocalPosition{0.f};
    glm::quat _startLocalRotation{1.f, 0.f, 0.f, 0.f};
    engine::RoutineHandle _shakeRoutine;
};

}  // namespace food
