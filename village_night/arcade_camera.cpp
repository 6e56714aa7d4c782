/*
 * Keeps a camera behind and above a target, and hands it over to a scripted close-up when one is
 * begun. Each lateUpdate first offers the frame to cinematicStep; if that declines, it turns
 * currentDirection towards the wanted side, eases distance and heights in updateFraming, and eases
 * smoothPosition towards the resulting spot. Walls, shake and the hero's body then change only the
 * position given to the transform, never smoothPosition, so they leave no trace in the next
 * frame's easing. The forest lord calls only set the phase and flags that later frames act on.
 */
#include "village_night/arcade_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "village_night/third_person_controller.h"

namespace village {

thread_local engine::Ref<ArcadeCamera> ArcadeCamera::instance_;

namespace {
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Vectors too short to have a direction give zero instead of a division by almost nothing; callers
// test for that zero.
glm::vec3 normalizedOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : glm::vec3(0.f);
}

// Turns from towards to by at most maxRadians, keeping from's length.
glm::vec3 rotateVectorTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    const glm::vec3 a = normalizedOrZero(from), b = normalizedOrZero(to);
    if (a == glm::vec3(0.f) || b == glm::vec3(0.f)) return from;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
    // Within reach of the goal it lands exactly on it, so the turn never overshoots and swings
    // back.
    if (angle <= maxRadians) return b * glm::length(from);
    glm::vec3 axis = glm::cross(a, b);
    if (glm::dot(axis, axis) < 1e-12f) axis = kUp;  // opposite: swing round the vertical
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

// Enforces a lower bound only. A NaN also fails the first comparison, so it is replaced by the
// bound like a value that is too small.
void clampField(const engine::Object& owner, float& value, float lo, const char* field) {
    if (value >= lo) return;
    engine::log::warn("camera '", owner.name(), "': ", field, " ", value, " is below ", lo, "; using ", lo);
    value = lo;
}
}  // namespace

// The bounds keep later arithmetic sound: forestLordCloseupMoveTime is a divisor in cinematicStep,
// and distance factors of at least 1 mean that moving, attacking or an impact can only pull the
// camera away, never closer than the base framing.
void ArcadeCamera::validate() {
    clampField(object(), movingDistanceMultiplier, 1.f, "movingDistanceMultiplier");
    clampField(object(), attackDistanceMultiplier, 1.f, "attackDistanceMultiplier");
    clampField(object(), movingHeightMultiplier, 1.f, "movingHeightMultiplier");
    clampField(object(), attackHeightMultiplier, 1.f, "attackHeightMultiplier");
    clampField(object(), movingLookHeightMultiplier, 0.f, "movingLookHeightMultiplier");
    clampField(object(), attackLookHeightMultiplier, 0.f, "attackLookHeightMultiplier");
    clampField(object(), zoomOutSmoothTime, 0.01f, "zoomOutSmoothTime");
    clampField(object(), zoomInSmoothTime, 0.01f, "zoomInSmoothTime");
    clampField(object(), forestLordCloseupMoveTime, 0.01f, "forestLordCloseupMoveTime");
    clampField(object(), forestLordCloseupHoldTime, 0.f, "forestLordCloseupHoldTime");
    clampField(object(), forestLordDistanceMultiplier, 1.f, "forestLordDistanceMultiplier");
    clampField(object(), forestLordHeightMultiplier, 0.1f, "forestLordHeightMultiplier");
    clampField(object(), forestLordLookHeightMultiplier, 0.1f, "forestLordLookHeightMultiplier");
    clampField(object(), forestLordPullBackSmoothTime, 0.01f, "forestLordPullBackSmoothTime");
    clampField(object(), forestLordImpactDistanceMultiplier, 1.f, "forestLordImpactDistanceMultiplier");
}

// The camera that woke last is the instance.
void ArcadeCamera::awake() {
    instance_ = this;
    validate();
}

void ArcadeCamera::onDestroy() {
    // Clears the instance only if it is still this camera, so destroying an older one does not
    // unset the newer one.
    if (instance_.get() == this) instance_.reset();
}

// Searches only while no controller is known, so updateFraming can call it each frame and pick up
// one that turns up after start.
void ArcadeCamera::findPlayer() {
    if (!playerController && target) playerController = target->getComponentInParent<ThirdPersonController>();
}

void ArcadeCamera::start() {
    // The base values are what every framing is multiplied from, so they are taken before the
    // target check: a camera that gets its target later through SetTarget needs them too.
    baseDistance = currentDistance = distance;
    baseHeight = currentHeight = height;
    baseLookHeight = currentLookHeight = lookHeight;
    if (!target) return;
    currentDirection = -target->transform().forward();
    smoothPosition = transform().position();
    findPlayer();
}

// The follow starts at rest from where the camera stands now, so it glides to the new target;
// SnapToTarget is the call for a cut. With null the camera stays put, since lateUpdate returns
// early.
void ArcadeCamera::SetTarget(engine::Object* newTarget) {
    target = newTarget;
    if (!newTarget) return;
    currentDirection = -newTarget->transform().forward();
    smoothPosition = transform().position();
    velocity = glm::vec3(0.f);
    playerController = newTarget->getComponentInParent<ThirdPersonController>();
}

void ArcadeCamera::SnapToTarget() {
    if (!target) return;
    const glm::vec3 t = target->transform().position();
    glm::vec3 back = -target->transform().forward();
    // Flattened so that a target tilted up or down does not change the camera's height, which
    // comes from currentHeight alone.
    back.y = 0.f;
    currentDirection = normalizedOrZero(back);
    smoothPosition = t + currentDirection * currentDistance + kUp * currentHeight;
    transform().setPosition(smoothPosition);
    transform().lookAt(t + kUp * currentLookHeight, kUp);
    // Speed left over from the old place would carry the camera off its new spot on the next
    // frame.
    velocity = glm::vec3(0.f);
}

// A new shake replaces the one running instead of adding to it. The camera shakes even when there
// is no audio source or no clip to play.
void ArcadeCamera::Shake(float duration, float strength) {
    shakeDuration = shakeTimer = duration;
    shakeStrength = strength;
    engine::Random& random = scene().random();
    shakeSeed = random.range(0.f, 1000.f);
    engine::AudioSource* source = shakeAudioSource.get();
    if (!source || shakeSounds.empty()) return;
    const auto slot = static_cast<std::size_t>(random.range(0, static_cast<int>(shakeSounds.size())));
    const std::string& clip = shakeSounds[slot];
    if (clip.empty()) return;
    source->pitch = random.range(0.95f, 1.05f);
    source->playOneShot(clip, shakeSoundVolume);
}

void ArcadeCamera::BeginForestLordCamera() {
    forestLordCameraActive = true;
    forestLordPulledBack = false;
    forestLordImpactBoost = false;
    forestLordPhaseTimer = 0.f;
    // The pose at this moment is the fixed start of the blend in cinematicStep, which needs it
    // unchanged while the transform moves.
    forestLordCloseupStartPosition = transform().position();
    forestLordCloseupStartRotation = transform().rotation();
    distanceVelocity = heightVelocity = lookHeightVelocity = 0.f;
    // Without a close-up point there is nothing to move to, so the sequence begins with the
    // pull-back.
    if (forestLordCloseupPoint)
        forestLordPhase = ForestLordCameraPhase::MoveToCloseup;
    else
        enterPullBack();
}

// From here cinematicStep declines the frame and the ordinary follow moves the camera, with
// forestLordCameraActive selecting the wider framing. All speeds are zeroed so that this follow
// starts from rest.
void ArcadeCamera::enterPullBack() {
    forestLordCameraActive = true;
    forestLordPulledBack = true;
    forestLordPhase = ForestLordCameraPhase::PullBack;
    forestLordPhaseTimer = 0.f;
    forestLordImpactBoost = false;
    smoothPosition = transform().position();  // the follow starts from the close-up pose
    distanceVelocity = heightVelocity = lookHeightVelocity = 0.f;
    velocity = glm::vec3(0.f);
}

void ArcadeCamera::ForestLordPullBack() {
    enterPullBack();
}

void ArcadeCamera::ForestLordImpactCamera() {
    // An impact during the close-up cuts it short. Otherwise the phase and the easing speeds are
    // left alone, so a pull-back under way continues smoothly.
    if (forestLordPhase == ForestLordCameraPhase::MoveToCloseup ||
        forestLordPhase == ForestLordCameraPhase::HoldCloseup) {
        enterPullBack();
    } else {
        forestLordCameraActive = true;
        forestLordPulledBack = true;
    }
    // Set last, because enterPullBack clears it.
    forestLordImpactBoost = true;
}

// Leaves the current distance and heights as they are, so updateFraming eases them back to the
// ordinary framing over the next frames.
void ArcadeCamera::EndForestLordCamera() {
    forestLordCameraActive = false;
    forestLordPulledBack = false;
    forestLordImpactBoost = false;
    forestLordPhase = ForestLordCameraPhase::None;
    distanceVelocity = heightVelocity = lookHeightVelocity = 0.f;
}

void ArcadeCamera::EndForestLordCameraImmediate() {
    EndForestLordCamera();
    // SnapToTarget reads the current values, so they have to be back at their base before it runs.
    currentDistance = baseDistance;
    currentHeight = baseHeight;
    currentLookHeight = baseLookHeight;
    SnapToTarget();
}

// Returns true when it has dealt with the frame, and lateUpdate then leaves the transform alone.
// It counts unscaled time, so the close-up keeps its pace while the game's time is slowed or
// stopped.
bool ArcadeCamera::cinematicStep() {
    const float udt = scene().time().unscaledDeltaTime();
    switch (forestLordPhase) {
        case ForestLordCameraPhase::MoveToCloseup: {
            engine::Object* point = forestLordCloseupPoint.get();
            // If the point is gone halfway, false lets the follow take over in this same frame
            // instead of leaving the camera still for one.
            if (!point) {
                enterPullBack();
                return false;
            }
            forestLordPhaseTimer += udt;
            // With a move time of 2 s, 0.5 s gives p = 0.25, which smoothStep01 then eases.
            const float p = engine::clamp01(forestLordPhaseTimer / forestLordCloseupMoveTime);
            const float s = engine::smoothStep01(p);
            transform().setPosition(
                glm::mix(forestLordCloseupStartPosition, point->transform().position(), s));
            transform().setRotation(
                glm::slerp(forestLordCloseupStartRotation, point->transform().rotation(), s));
            if (s >= 1.f) {
                forestLordPhase = ForestLordCameraPhase::HoldCloseup;
                forestLordPhaseTimer = 0.f;
            }
            return true;
        }
        case ForestLordCameraPhase::HoldCloseup:
            // The pose is copied every frame, so a moving point carries the camera with it. If the
            // point is gone, the camera stays where it is and the hold still runs out.
            if (engine::Object* point = forestLordCloseupPoint.get()) {
                transform().setPosition(point->transform().position());
                transform().setRotation(point->transform().rotation());
            }
            forestLordPhaseTimer += udt;
            // Without forestLordAutoPullBack the hold lasts until a pull-back, an impact or an end
            // is called for.
            if (forestLordAutoPullBack && forestLordPhaseTimer >= forestLordCloseupHoldTime) enterPullBack();
            return true;
        default:
            return false;
    }
}

// Picks a goal for distance, height and look height, then eases the current values towards it. The
// forest lord framing overrides the hero's; with neither in use the goals are the base values.
void ArcadeCamera::updateFraming(float dt) {
    float dTarget = baseDistance, hTarget = baseHeight, lTarget = baseLookHeight;
    float smoothTime = zoomInSmoothTime;
    if (forestLordCameraActive) {
        // With a base of 6, a multiplier of 2 and an impact multiplier of 1.5, the goal is 12, or
        // 18 after an impact. The impact changes the distance only, not the heights.
        dTarget = baseDistance * forestLordDistanceMultiplier *
                  (forestLordImpactBoost ? forestLordImpactDistanceMultiplier : 1.f);
        hTarget = baseHeight * forestLordHeightMultiplier;
        lTarget = baseLookHeight * forestLordLookHeightMultiplier;
        smoothTime = forestLordPullBackSmoothTime;
    } else if (useDynamicDistance) {
        findPlayer();
        float fd = 1.f, fh = 1.f, fl = 1.f;
        if (const ThirdPersonController* hero = playerController.get()) {
            // Attacking is asked first, so a hero who attacks while moving gets the attack
            // framing.
            if (hero->IsAttackingForCamera()) {
                fd = attackDistanceMultiplier, fh = attackHeightMultiplier, fl = attackLookHeightMultiplier;
            } else if (hero->IsMovingForCamera()) {
                fd = movingDistanceMultiplier, fh = movingHeightMultiplier, fl = movingLookHeightMultiplier;
            }
        }
        dTarget = baseDistance * fd;
        hTarget = baseHeight * fh;
        lTarget = baseLookHeight * fl;
        // Compared with the current values, not the base ones: going from the attack framing to
        // the smaller moving one counts as zooming in. Growth in either distance or height is
        // enough for the zoom-out time; look height has no say.
        smoothTime =
            (dTarget > currentDistance || hTarget > currentHeight) ? zoomOutSmoothTime : zoomInSmoothTime;
    }
    currentDistance =
        engine::smoothDamp(currentDistance, dTarget, distanceVelocity, smoothTime, kUnlimited, dt);
    currentHeight = engine::smoothDamp(currentHeight, hTarget, heightVelocity, smoothTime, kUnlimited, dt);
    currentLookHeight =
        engine::smoothDamp(currentLookHeight, lTarget, lookHeightVelocity, smoothTime, kUnlimited, dt);
}

glm::vec3 ArcadeCamera::shakeOffset() {
    if (shakeTimer <= 0.f) return glm::vec3(0.f);
    const engine::Time& time = scene().time();
    shakeTimer -= time.unscaledDeltaTime();
    const float t = static_cast<float>(time.unscaledTime()) * 55.f;
    const float s = shakeSeed;
    // The weights 0.7 and 0.3 add up to 1, so the offset stays within shakeStrength on each axis.
    // The unrelated frequencies keep the two axes from moving in step.
    const float side = 0.7f * std::sin(s + t) + 0.3f * std::sin(s + 1.7f * t);
    const float vertical = 0.7f * std::cos(s + 1.3f * t) + 0.3f * std::sin(s + 2.1f * t);
    // Clamped: the last frame's subtraction overshoots below 0 and must not flip the offset.
    const float fade = shakeDuration > 0.f ? engine::clamp01(shakeTimer / shakeDuration) : 0.f;
    // The offset runs along the camera's own right and up. lateUpdate sets the rotation after this
    // call, so these are the axes of the previous frame.
    const glm::quat r = transform().rotation();
    return r * glm::vec3(1, 0, 0) * (side * shakeStrength * fade) +
           r * glm::vec3(0, 1, 0) * (vertical * shakeStrength * fade);
}

glm::vec3 ArcadeCamera::keepOutOfWalls(const glm::vec3& lookPoint, const glm::vec3& wanted) const {
    if (collisionLayers == engine::kNoLayers) return wanted;
    const glm::vec3 toCamera = wanted - lookPoint;
    const float len = glm::length(toCamera);
    // Too short to give a direction, and the division by len at the end would break down.
    if (len < 1e-4f) return wanted;
    engine::RaycastHit hit;
    const auto* world = engine::PhysicsWorld::find(scene().runtime());
    // The sphere travels from the look point outwards, so it stops at the first wall between the
    // two: with the camera wanted 6 away and a hit at 2.5, it is placed 2.5 from the look point.
    if (!world || !world->sphereCast(lookPoint, collisionRadius, toCamera, len, &hit, collisionLayers))
        return wanted;
    return lookPoint + toCamera / len * hit.distance;
}

// Lifts the camera straight up until its sphere clears the hero's capsule, which matters when a
// wall has pushed it close. Sideways it never moves, so it cannot be pushed into a wall beside it.
glm::vec3 ArcadeCamera::keepOutOfHero(const glm::vec3& wanted) {
    if (!heroBody_ && playerController) heroBody_ = playerController->getComponent<engine::CharacterController>();
    const engine::CharacterController* body = heroBody_.get();
    if (!body || !body->enabled()) return wanted;
    // The capsule stands upright: a segment between its two sphere centres.
    const glm::vec3 base = body->transform().position() + body->center;
    const float half = std::max(0.f, body->height * 0.5f - body->radius);
    const float reach = body->radius + collisionRadius;
    const glm::vec2 side(wanted.x - base.x, wanted.z - base.z);
    const float h2 = glm::dot(side, side);
    // Beyond both radii from the axis the two cannot touch, and the square root below would get a
    // negative number.
    if (h2 >= reach * reach) return wanted;
    // Over the top sphere, as far up as the sphere needs at this distance from the axis.
    const float over = base.y + half + std::sqrt(reach * reach - h2);
    if (wanted.y >= over) return wanted;
    // A ceiling on the way limits the rise, so the camera stops beneath it rather than passing
    // through.
    float rise = over - wanted.y;
    engine::RaycastHit hit;
    if (collisionLayers != engine::kNoLayers)
        if (const auto* world = engine::PhysicsWorld::find(scene().runtime()))
            if (world->sphereCast(wanted, collisionRadius, kUp, rise, &hit, collisionLayers)) rise = hit.distance;
    return wanted + kUp * rise;
}

void ArcadeCamera::lateUpdate() {
    engine::Object* t = target.get();
    if (!t) return;
    if (cinematicStep()) return;
    const float dt = scene().time().deltaTime();
    const glm::vec3 targetPos = t->transform().position();
    const glm::vec3 targetForward = t->transform().forward();

    const engine::PlayerInput* in = input.get();
    // Pulling the stick back past the threshold keeps the present direction, so a hero running at
    // the camera does not make it swing round. Without an input object the camera follows behind.
    const bool followBehind = !(in && in->move.y < cameraFollowBackThreshold);
    glm::vec3 desired = (useTargetForward && followBehind) ? -targetForward : currentDirection;
    desired.y = 0.f;
    if (desired.x * desired.x + desired.z * desired.z < 0.001f) desired = -targetForward;
    desired = normalizedOrZero(desired);
    // The turn is limited per frame: at 180 degrees a second and a step of 1/60 s, by 3 degrees.
    currentDirection =
        normalizedOrZero(rotateVectorTowards(currentDirection, desired, glm::radians(maxRotationSpeed * dt)));

    // Has to come before rest, which is built from the distance and height it updates.
    updateFraming(dt);

    const glm::vec3 rest = targetPos + currentDirection * currentDistance + kUp * currentHeight;
    smoothPosition = engine::smoothDamp(smoothPosition, rest, velocity, positionSmoothTime, kUnlimited, dt);
    const glm::vec3 lookPoint = targetPos + kUp * currentLookHeight;
    // The hero check comes last, so neither the pull towards the look point nor the shake can
    // leave the camera inside the hero unnoticed.
    transform().setPosition(keepOutOfHero(keepOutOfWalls(lookPoint, smoothPosition) + shakeOffset()));

    const glm::vec3 look = lookPoint - smoothPosition;  // the shake never turns the view
    // With the look point almost at the camera there is no usable direction, so the old rotation
    // is kept.
    if (glm::dot(look, look) > 0.001f) {
        const glm::quat wanted = engine::lookRotation(look, kUp);
        // The exponential makes the turn independent of the frame rate: at a rotationSmooth of 10,
        // one step of 0.1 s covers 63% of the way, and so do two of 0.05 s towards the same goal.
        transform().setRotation(
            glm::slerp(transform().rotation(), wanted, 1.f - std::exp(-rotationSmooth * dt)));
    }
}

}  // namespace village
