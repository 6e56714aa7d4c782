// Simple transform animation driven by an Animator's states: for each listed state
// the object moves from where it was when the state began to the state's local pose,
// eased over the state's normalized time (smooth step). A door swings shut on
// "Close", a figure leans in, a jumpscare lunges at the camera.
//
// The animator is the first one on this object or its parents unless set. Runs in
// lateUpdate, after the animator advanced in update. A state that is not listed
// leaves the transform alone.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Animator;

struct StatePoseEntry {
    std::string state;
    glm::vec3 localPosition{0.f};
    glm::vec3 localEuler{0.f};  // degrees
    float blend = 1.f;          // the share of the state's length spent moving (0..1]
};

class StatePose : public Component {
  public:
    Ref<Animator> animator;
    std::vector<StatePoseEntry> poses;

    void lateUpdate() override;

  private:
    std::string current_;
    glm::vec3 fromPosition_{0.f};
    glm::quat fromRotation_{1.f, 0.f, 0.f, 0.f};
};

// The eased blend factor for a normalized time and a blend share (pure).
float poseBlend(float normalizedTime, float blendShare);

}  // namespace engine
