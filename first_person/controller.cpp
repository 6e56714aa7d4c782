#include "first_person/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"
#include "first_person/touch_field.h"
#include "meta/saved_keys.h"

namespace first_person {

thread_local engine::Ref<Controller> Controller::instance;

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// A positive turn about -x lifts +z towards +y, so positive pitch looks up.
constexpr glm::vec3 kLeft{-1.f, 0.f, 0.f};

void clampField(const engine::Object& owner, const char* field, float& value, float lo, float hi) {
    // std::clamp would return NaN unchanged, so NaN becomes lo here; it also fails the equality
    // test below, so it is logged.
    const float c = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (c == value) return;
    engine::log::warn("Controller on '", owner.name(), "': ", field, " ", value, " is outside ", lo, "..", hi,
                      "; using ", c);
    value = c;
}

glm::vec3 flatUnit(glm::vec3 v) {
    v.y = 0.f;
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : glm::vec3(0.f);
}
}  // namespace

void Controller::validate() {
    // With a threshold of 0 the running test, which uses >=, would be true at rest.
    clampField(object(), "runInputThreshold", runInputThreshold, 0.01f, 1.f);
    clampField(object(), "airWallCheckDistance", airWallCheckDistance, 0.01f, 1e30f);
    clampField(object(), "airWallMaxNormalY", airWallMaxNormalY, 0.f, 0.8f);
}

void Controller::awake() {
    instance = this;
    validate();
    physics = getComponent<engine::Rigidbody>();
    playerCollider = getComponent<engine::Collider>();
    if (engine::Rigidbody* body = physics.get()) {
        body->setFreezeRotation(true);
        body->setUseGravity(false);
    }
    // The body's velocity is the controller's to set: a floor that rubbed would take a
    // share of every step's walk (2.5 % of walkSpeed under our gravity), and a wall the
    // body is pressed against would hold it up in the air.
    if (engine::Collider* c = playerCollider.get()) c->setFriction(0.f);
    if (engine::Animator* a = bodyAnimator.get()) {
        a->applyRootMotion = false;
        runningParameterHash = engine::Animator::stringToHash(runningParameter);
        hasRunningParameter = a->hasParameter(runningParameterHash, engine::AnimatorParameterType::Bool);
        if (!hasRunningParameter)
            engine::log::warn("Animator тела не содержит Bool-параметр '", runningParameter, "'. [",
                              a->object().name(), "]");
    }
    if (engine::Object* cam = cameraTransform.get()) {
        cameraOrigin = cam->transform().localRotation();
        cameraOriginPosition = cam->transform().localPosition();
    }
    bodyOrigin = transform().localRotation();
}

void Controller::start() {
    Sensa = meta::saved::sensitivity(engine::Store::of(scene().runtime()));
}

void Controller::onDestroy() {
    // A newer controller may have taken the slot in its awake(); the older one must not clear it.
    if (instance.get() == this) instance.reset();
}

bool Controller::hasBody() {
    if (physics) return true;
    if (!missingBodyLogged_)
        engine::log::warn("Controller on '", object().name(),
                          "' has no Rigidbody on its object; the player cannot move");
    missingBodyLogged_ = true;
    return false;
}

void Controller::update() {
    const float dt = scene().time().deltaTime();
    // The order matters: turn() needs this frame's drag, and footsteps() and cameraBob() need this
    // frame's floor and moveInput.
    groundCheck();
    readMoveInput();
    readLook(dt);
    if (!lookLocked) turn(dt);
    driveAnimator();
    footsteps(dt);
    cameraBob(dt);
}

void Controller::groundCheck() {
    const engine::Collider* c = playerCollider.get();
    if (!c) {
        floor = false;
        return;
    }
    const engine::Bounds b = c->bounds();
    // With a half height of 0.9, radius 0.22 and check distance 0.12 the sphere travels 0.8, so
    // its lowest point ends 0.12 below the feet.
    const float distance = std::max(0.01f, b.extents.y - groundCheckRadius + groundCheckDistance);
    // A body lifted onto a step is above the reach of the test until it stands on the
    // step's top: a climb in progress counts as ground, or the climb would stop (and the
    // air wall filter take the step's face for a wall) halfway up.
    floor =
        climbing_ || engine::PhysicsWorld::of(scene().runtime())
                         .sphereCast(b.center, groundCheckRadius, -kUp, distance, nullptr, walkableMask());
}

void Controller::readMoveInput() {
    if (controlLocked) {
        moveInput = glm::vec2(0.f);
        return;
    }
    const engine::OnScreenJoystick* j = joystick.get();
    moveInput = j ? glm::vec2(j->Horizontal(), j->Vertical()) : glm::vec2(0.f);
    const float len = glm::length(moveInput);
    // Two keys give (1, 1), of length 1.41; scaled to (0.71, 0.71), a diagonal walks no faster
    // than a straight line.
    if (len > 1.f) moveInput = len > 0.00001f ? moveInput / len : glm::vec2(0.f);
}

void Controller::readLook(float /*dt*/) {
    TouchField* field = touchField.get();
    if (lookLocked) {
        if (field) field->ResetTouch();
        return;
    }
    if (!field) return;
    const glm::vec2 drag = field->ConsumeOffset();
    // The drag is already a distance, so no dt enters. With the default settings k is 3.5, and 10
    // pixels turn the view by 3.5 degrees.
    const float k = Sensa * touchSensitivityMultiplier;
    rotation.x += drag.x * sensitivity.x * k;
    rotation.y += drag.y * sensitivity.y * k;
}

void Controller::turn(float dt) {
    // A yaw of 370 becomes 10, the same direction, so the view does not jump. One turn comes off
    // per frame, and the clamp below holds whatever is still outside.
    for (float* angle : {&rotation.x, &rotation.y}) {
        if (*angle < -360.f) *angle += 360.f;
        if (*angle > 360.f) *angle -= 360.f;
    }
    rotation.x = std::clamp(rotation.x, -360.f, 360.f);
    // Clamping the stored pitch discards the excess, so dragging back from the limit responds at
    // once.
    rotation.y = std::clamp(rotation.y, -80.f, 80.f);
    // The exponential makes the smoothing independent of frame rate: two half frames close the
    // same gap as one whole frame. At 24 and 1/60 s, k is about 0.33.
    const float k = 1.f - std::exp(-rotationSmooth * dt);
    const glm::quat bodyWanted = bodyOrigin * glm::angleAxis(glm::radians(rotation.x), kUp);
    transform().setLocalRotation(glm::slerp(transform().localRotation(), bodyWanted, k));
    if (engine::Object* cam = cameraTransform.get()) {
        const glm::quat camWanted = cameraOrigin * glm::angleAxis(glm::radians(rotation.y), kLeft);
        cam->transform().setLocalRotation(glm::slerp(cam->transform().localRotation(), camWanted, k));
    }
}

void Controller::driveAnimator() {
    engine::Animator* a = bodyAnimator.get();
    if (!a || !hasRunningParameter) return;
    const bool running =
        !controlLocked && glm::dot(moveInput, moveInput) >= runInputThreshold * runInputThreshold;
    a->setBool(runningParameterHash, running);
}

void Controller::playRandom(const std::vector<std::string>& clips) {
    engine::AudioSource* source = stepsAudio.get();
    if (!source || clips.empty()) return;
    const std::string& clip = clips[scene().random().range(0, static_cast<int>(clips.size()))];
    // An empty name takes part in the draw but plays nothing.
    if (!clip.empty()) source->playOneShot(clip);
}

void Controller::footsteps(float dt) {
    if (!floor || glm::dot(moveInput, moveInput) <= 0.01f) {
        // A zero timer makes the first step sound as soon as walking starts again.
        stepTimer = 0.f;
        return;
    }
    stepTimer -= dt;
    if (stepTimer > 0.f) return;
    bool wood = false;
    if (const engine::Collider* c = playerCollider.get()) {
        const engine::Bounds b = c->bounds();
        engine::RaycastHit hit;
        // The ray goes 0.3 further below the feet than groundCheckDistance. If it finds nothing,
        // the ordinary clips play.
        if (engine::PhysicsWorld::of(scene().runtime())
                .raycast(b.center, -kUp, b.extents.y + groundCheckDistance + 0.3f, &hit, walkableMask()))
            wood = hit.collider && (engine::layerBit(hit.collider->object().layer()) & woodStepMask) != 0;
    }
    lastStepWood_ = wood;
    playRandom(wood ? woodStepSounds : stepSounds);
    // The timer is set, not added to, so a long frame plays one step and no burst follows.
    stepTimer = walkStepInterval;
}

void Controller::cameraBob(float dt) {
    engine::Object* cam = cameraTransform.get();
    if (!cam) return;
    glm::vec3 offset(0.f);
    if (floor && glm::dot(moveInput, moveInput) > 0.01f) {
        bobTimer += dt * bobFrequency;
        // Sideways sway runs at half the rate of the rise and fall, so the path is a flat figure
        // of eight.
        offset += glm::vec3(0.5f * bobAmount * std::cos(bobTimer / 2.f), bobAmount * std::sin(bobTimer), 0.f);
    } else {
        bobTimer = 0.f;
    }
    if (hitBobTimeRemaining > 0.f) {
        hitBobTimeRemaining = std::max(0.f, hitBobTimeRemaining - dt);
        hitBobTimer += dt * hitBobFrequency;
        // The fade falls linearly from 1 to 0, so the shake dies out without a snap. It also runs
        // while standing or in the air.
        const float fade = hitBobDuration > 0.f ? hitBobTimeRemaining / hitBobDuration : 0.f;
        offset += glm::vec3(std::sin(1.37f * hitBobTimer), std::cos(1.91f * hitBobTimer), 0.f) *
                  hitBobAmount * fade;
    }
    // The camera eases towards its goal, which also hides the sideways offset the walk bob starts
    // with. The clamp stops a long frame from overshooting: 10 * 0.2 s counts as 1, not 2.
    const glm::vec3 p = cam->transform().localPosition();
    cam->transform().setLocalPosition(p +
                                      (cameraOriginPosition + offset - p) * engine::clamp01(bobSmooth * dt));
}

void Controller::fixedUpdate() {
    if (!hasBody()) return;
    engine::Rigidbody& body = *physics;
    const float dt = scene().time().fixedDeltaTime();
    glm::vec3 v = body.velocity();
    if (controlLocked) {
        moveInput = glm::vec2(0.f);
        target = smoothTarget = glm::vec3(0.f);
        v.x = v.z = 0.f;
    } else {
        target = transform().transformDirection({moveInput.x, 0.f, moveInput.y}) * walkSpeed;
        smoothTarget += (target - smoothTarget) * engine::clamp01(motionSmooth * dt);
        // The filter acts on the velocity the body is given, the smoothed one: filtering
        // only the target would leave the smoothed push of the steps before the jump
        // pressing into the wall for a third of a second of the flight.
        if (!floor && preventAirWallSticking) smoothTarget = airWallFilter(smoothTarget);
        velocity = v;
        change = glm::vec3(std::clamp(smoothTarget.x - velocity.x, -10.f, 10.f), 0.f,
                           std::clamp(smoothTarget.z - velocity.z, -10.f, 10.f));
        v += change;
    }
    // A steady downward acceleration: the same as a force of gravity times the mass.
    // The step moves the body by the velocity it ends with; a flight's first step
    // takes half a step of gravity, so that over every step the body moves by the
    // velocity of the step's middle and a jump tops out at its height (a whole step of
    // gravity there would lose launch speed x dt / 2 of every jump, 7 cm).
    v.y -= gravity * dt * (launching_ ? 0.5f : 1.f);
    if (settle(body)) return;
    launching_ = false;
    body.setVelocity(v);
    climbing_ = !controlLocked && climbStep(dt);
}

bool Controller::settle(engine::Rigidbody& body) {
    // Still: on the ground, nothing asked of the walk (what is left of the smoothed
    // push under a micrometre a second), and the last step ended with the body stopped
    // although gravity pulled it (so something holds it up) and moved it by under a
    // micrometre (a body sunk into the floor by a fall is pushed out without a speed).
    const glm::vec3 v = body.velocity();
    const glm::vec3 p = transform().position();
    const glm::vec3 moved = p - restCheckedAt_;
    restCheckedAt_ = p;
    const bool still = floor && !climbing_ && !launching_ && moveInput == glm::vec2(0.f) &&
                       glm::dot(smoothTarget, smoothTarget) < 1e-12f && glm::dot(v, v) < 1e-6f &&
                       glm::dot(moved, moved) < 1e-12f;
    if (!still || (restingBody_ && !body.isSleeping())) {
        // Moving, or woken by something else (pushed, moved by code): it settles again.
        restSteps_ = 0;
        restingBody_ = false;
        if (!still) return false;
    }
    if (++restSteps_ < kStillStepsToRest) return false;
    if (!restingBody_) body.sleep();
    restingBody_ = true;
    return true;
}

glm::vec3 Controller::airWallFilter(const glm::vec3& v) const {
    const engine::Collider* c = playerCollider.get();
    if (v.x * v.x + v.z * v.z < 0.0001f || !c) return v;
    const glm::vec3 d = flatUnit(v);
    const engine::Bounds b = c->bounds();
    // How far the bounds extend from their centre along d: half sizes of 0.3 give 0.42 on a
    // diagonal, less 0.02 to stay inside.
    const float reach = std::max(0.f, std::fabs(d.x) * b.extents.x + std::fabs(d.z) * b.extents.z - 0.02f);
    const float radius = std::max(0.02f, 0.8f * groundCheckRadius);
    // The probe starts inside the body and sweeps to where a sphere placed at the reach
    // would end: a cast that started at the reach would already overlap a wall the body
    // touches, and casts do not report what they start in.
    const float back = std::min(reach, radius);
    const glm::vec3 origin = b.center + d * (reach - back);
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::of(scene().runtime())
             .sphereCast(origin, radius, d, std::max(0.01f, airWallCheckDistance) + back, &hit, airWallMask))
        return v;
    // Steep faces only: at 0.35, surfaces tilted less than about 70 degrees from level are not
    // walls.
    if (std::fabs(hit.normal.y) > airWallMaxNormalY) return v;
    glm::vec3 n(hit.normal.x, 0.f, hit.normal.z);
    if (glm::dot(n, n) < 0.0001f) return v;
    n = glm::normalize(n);
    // The normal faces the player, so a positive value is speed into the wall. For v (3, 0, 2) and
    // n (-1, 0, 0) it is 3, and the result (0, 0, 2) slides along the wall.
    const float into = -(v.x * n.x + v.z * n.z);
    if (into <= 0.f) return v;
    return {v.x + n.x * into, v.y, v.z + n.z * into};
}

bool Controller::climbStep(float dt) {
    const engine::Collider* c = playerCollider.get();
    if (!floor || !c || glm::dot(moveInput, moveInput) < 0.01f) return false;
    glm::vec3 d = transform().transformDirection({moveInput.x, 0.f, moveInput.y});
    d.y = 0.f;
    if (d.x * d.x + d.z * d.z < 0.001f) return false;
    d = flatUnit(d);
    const engine::Bounds b = c->bounds();
    const float feet = b.center.y - b.extents.y;
    const float reach = std::max(0.01f, std::fabs(d.x) * b.extents.x + std::fabs(d.z) * b.extents.z - 0.02f);
    const glm::vec3 low(b.center.x + d.x * reach, feet + stepLowerRayHeight, b.center.z + d.z * reach);
    const engine::PhysicsWorld& world = engine::PhysicsWorld::of(scene().runtime());
    const engine::LayerMask mask = walkableMask();
    // A step must block the low ray and leave the one maxStepHeight above it free; if both are
    // blocked, it is a wall.
    if (!world.raycast(low, d, stepCheckDistance, nullptr, mask)) return false;
    if (world.raycast(low + kUp * maxStepHeight, d, stepCheckDistance, nullptr, mask)) return false;
    engine::RaycastHit top;
    // The third ray drops from beyond the face to find the step's top. With the defaults it runs
    // from 0.45 above the feet down to their level.
    const glm::vec3 above = low + d * stepCheckDistance + kUp * (maxStepHeight + 0.05f);
    if (!world.raycast(above, -kUp, maxStepHeight + 0.1f, &top, mask)) return false;
    const float h = top.point.y - feet;
    // The ray starts higher than a permitted step, so the height is checked again; 0.01 or less is
    // level ground.
    if (h <= 0.01f || h > maxStepHeight) return false;
    // The lift is spread over steps: at 3.5 m/s and 0.02 s it is 0.07 at most, so a 0.3 step takes
    // five. The minimum ends it at the top.
    physics->movePosition(transform().position() + kUp * std::min(h, stepUpSpeed * dt));
    // Gravity's pull would undo the lift step by step.
    if (const glm::vec3 v = physics->velocity(); v.y < 0.f) physics->setVelocity({v.x, 0.f, v.z});
    return true;
}

void Controller::DoJump(float height) {
    const float now = static_cast<float>(scene().time().time());
    if (!floor || now - lastJumpTime < jumpCooldown || !hasBody()) return;
    lastJumpTime = now;
    playRandom(jumpSounds);
    glm::vec3 v = physics->velocity();
    v.y = std::sqrt(std::max(0.f, 2.f * height * gravity));
    physics->setVelocity(v);
    floor = false;
    launching_ = true;
}

void Controller::SetWalkSpeed(float speed) {
    walkSpeed = std::max(0.f, speed);
}

void Controller::SetGameplayControlLocked(bool locked) {
    controlLocked = lookLocked = locked;
    if (locked) dontMove();
}

void Controller::dontMove() {
    moveInput = glm::vec2(0.f);
    // Without this, the old walking speed would carry on after unlocking.
    target = smoothTarget = glm::vec3(0.f);
    // A finger still on the joystick is forgotten; its drags are ignored until it presses again.
    if (engine::OnScreenJoystick* j = joystick.get()) j->ResetInput();
    if (TouchField* field = touchField.get()) field->ResetTouch();
    if (engine::Rigidbody* body = physics.get()) {
        // Vertical speed is kept, so a player stopped in mid-air goes on falling.
        const glm::vec3 v = body->velocity();
        body->setVelocity({0.f, v.y, 0.f});
    }
}

void Controller::LockCursorAndEnableLook() {
    // Clears both locks and does nothing to a cursor.
    lookLocked = controlLocked = false;
}

void Controller::UnlockCursorAndDisableLook() {
    lookLocked = controlLocked = true;
    dontMove();
}

void Controller::PlayHitCameraBob(float amount, float duration, float frequency) {
    hitBobTimer = 0.f;
    // A new hit replaces a running shake. The lower limit of 0.01 keeps the fade's division
    // defined, and equal values start the fade at full strength.
    hitBobTimeRemaining = hitBobDuration = std::max(0.01f, duration);
    hitBobAmount = std::max(0.f, amount);
    hitBobFrequency = std::max(0.f, frequency);
}

}  // namespace first_person
