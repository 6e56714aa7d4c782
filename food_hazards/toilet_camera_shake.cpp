/*
 * Jitters a camera's local pose around a recorded rest pose and puts it back exactly. PlayShake
 * records the pose and starts a coroutine that writes a fresh offset once per frame. The recorded
 * pose and the routine handle are shared by the coroutine, a restarting PlayShake and onDisable;
 * whichever of the last two stops the routine also clears the handle and restores the pose.
 */
#include "food_hazards/toilet_camera_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "food_hazards/tuning_range.h"

namespace food {

namespace {
constexpr std::string_view kName = "ToiletCameraShake";

// A uniform point inside the unit circle.
glm::vec2 insideUnitCircle(engine::Random& random) {
    // Rejection sampling: draws from the square until a point lands in the circle, as about 79% of
    // draws (pi/4) do; (0.9, 0.9) has squared length 1.62 and is drawn again.
    for (;;) {
        const glm::vec2 p(random.range(-1.f, 1.f), random.range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
}  // namespace

void ToiletCameraShake::validate() {
    holdInRange(duration, 0.01f, kUnbounded, kName, object(), "duration");
    holdInRange(positionAmount, 0.f, kUnbounded, kName, object(), "positionAmount");
    holdInRange(rotationAmount, 0.f, kUnbounded, kName, object(), "rotationAmount");
    holdInRange(frequency, 0.1f, kUnbounded, kName, object(), "frequency");
}

void ToiletCameraShake::awake() {
    validate();
    if (!cameraTransform) cameraTransform = &object();
    // Recorded before any shake, so that onDisable has a real pose to write back even if PlayShake
    // never ran.
    _startLocalPosition = cameraTransform->transform().localPosition();
    _startLocalRotation = cameraTransform->transform().localRotation();
}

void ToiletCameraShake::restorePose() {
    if (!cameraTransform) return;
    cameraTransform->transform().setLocalPosition(_startLocalPosition);
    cameraTransform->transform().setLocalRotation(_startLocalRotation);
}

void ToiletCameraShake::PlayShake() {
    if (!cameraTransform) return;
    validate();
    // The old shake must be undone before the pose is recorded below, or its jittered pose would
    // become the new rest pose.
    if (_shakeRoutine) {
        stopRoutine(_shakeRoutine);
        _shakeRoutine = {};
        restorePose();
    }
    _startLocalPosition = cameraTransform->transform().localPosition();
    _startLocalRotation = cameraTransform->transform().localRotation();
    _shakeRoutine = startRoutine(shakeRoutine());
}

engine::Routine ToiletCameraShake::shakeRoutine() {
    float t = 0.f;
    for (;;) {
        if (!cameraTransform) break;
        if (t >= duration) {
            restorePose();
            break;
        }
        t += scene().time().unscaledDeltaTime();
        const glm::vec2 r = insideUnitCircle(scene().random());
        const float s = std::sin(t * frequency);
        // With duration 0.22, t = 0.055 leaves a fade of 0.75. Offsets are added to the recorded
        // pose, not the current one, so they do not pile up.
        const float fade = 1.f - std::clamp(t / duration, 0.f, 1.f);
        engine::Transform& camera = cameraTransform->transform();
        camera.setLocalPosition(_startLocalPosition + glm::vec3(r.x, r.y, 0.f) * positionAmount * fade);
        camera.setLocalRotation(_startLocalRotation * engine::quatFromEuler({r.y * rotationAmount * fade,
                                                                             r.x * rotationAmount * fade,
                                                                             s * rotationAmount * fade}));
        co_await engine::NextFrame{};
    }
    _shakeRoutine = {};
}

void ToiletCameraShake::onDisable() {
    if (_shakeRoutine) {
        stopRoutine(_shakeRoutine);
        _shakeRoutine = {};
    }
    restorePose();
}

}  // namespace food
