/*
 * Eases an object's local transform towards the pose listed for its animator's current state,
 * starting from the transform recorded when that state was first seen.
 */
#include "engine/render/state_pose.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/object.h"

namespace engine {

// The floor of 0.001 avoids a division by zero. With t 0.125 and share 0.5, p is 0.25 and the
// result about 0.16; from t 0.5 on it stays at 1.
float poseBlend(float t, float share) {
    const float p = std::clamp(t / std::max(share, 0.001f), 0.f, 1.f);
    return p * p * (3.f - 2.f * p);
}

void StatePose::lateUpdate() {
    if (!animator) animator = object().getComponentInParent<Animator>();
    if (!animator) return;
    const std::string& state = animator->currentState();
    Transform& t = transform();
    // Recorded for unlisted states too, so that returning to a listed one counts as a change and
    // starts from the transform of that moment.
    if (state != current_) {
        current_ = state;
        fromPosition_ = t.localPosition();
        fromRotation_ = t.localRotation();
    }
    for (const StatePoseEntry& p : poses) {
        if (p.state != state) continue;
        const float k = poseBlend(animator->normalizedTime(), p.blend);
        t.setLocalPosition(glm::mix(fromPosition_, p.localPosition, k));
        t.setLocalRotation(glm::slerp(fromRotation_, quatFromEuler(p.localEuler), k));
        return;
    }
}

}  // namespace engine
