/*
 * Drives the hero each frame: the ground check feeds the jump and gravity step, which sets the
 * vertical speed that the move step applies, and the animator is updated last from the results.
 * One control lock gates running, jumping and attacks, and the fall and vomiting sequences hold it
 * while they run. Those sequences are timed routines that exclude each other, hide the hero UI and
 * bring it back at the end. Disabling the component ends them early and drops the vomiting
 * callback without calling it.
 */
#include "village_night/third_person_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "village_night/arcade_camera.h"

namespace village {

// Holds the hero that woke last on this thread. onDestroy clears it only when it still refers to
// the hero being destroyed, so an older hero going away does not remove a newer one.
thread_local engine::Ref<ThirdPersonController> ThirdPersonController::instance_;

namespace {
constexpr const char* kHeroUIWarning =
    "Hero UI содержит ThirdPersonController. Назначь отдельный корень Canvas, иначе корутина восстановления "
    "остановится.";

void clampField(const engine::Object& owner, float& value, float lo, float hi, const char* field) {
    // Clamping cannot repair NaN, because comparisons with it are false, so NaN becomes the lower
    // bound first. The equality test below also fails for NaN, which means the warning is logged
    // and the field replaced.
    const float c = std::clamp(std::isnan(value) ? lo : value, lo, hi);
    if (c == value) return;
    engine::log::warn("hero '", owner.name(), "': ", field, " ", value, " is outside ", lo, "..", hi,
                      "; using ", c);
    value = c;
}
}  // namespace

void ThirdPersonController::validate() {
    constexpr float big = std::numeric_limits<float>::max();
    clampField(object(), RunSpeed, 0.f, big, "RunSpeed");
    clampField(object(), RotationSmoothTime, 0.f, 0.3f, "RotationSmoothTime");
    clampField(object(), JumpHeight, 0.f, big, "JumpHeight");
    clampField(object(), JumpTimeout, 0.f, big, "JumpTimeout");
    clampField(object(), TerminalVelocity, 0.f, big, "TerminalVelocity");
    clampField(object(), GroundedRadius, 0.f, big, "GroundedRadius");
    clampField(object(), fallRecoveryTime, 0.1f, big, "fallRecoveryTime");
    clampField(object(), foodVomitDuration, 0.1f, big, "foodVomitDuration");
    clampField(object(), drinkVomitDuration, 0.1f, big, "drinkVomitDuration");
}

void ThirdPersonController::awake() {
    instance_ = this;
    validate();
    _controller = getComponent<engine::CharacterController>();
    _input = getComponent<engine::PlayerInput>();
    _animator = object().getComponentInChildren<engine::Animator>(/*includeInactive=*/true);
    _cameraTransform = scene().findWithTag("MainCamera");
    using engine::Animator;
    using Type = engine::AnimatorParameterType;
    _animIDSpeed = Animator::stringToHash("Speed");
    _animIDJump = Animator::stringToHash("Jump");
    _animIDIsAttacking = Animator::stringToHash("isAttacking");
    _animIDFall = Animator::stringToHash(fallParameter);
    _animIDFoodVomit = Animator::stringToHash(foodVomitParameter);
    _animIDDrinkVomit = Animator::stringToHash(drinkVomitParameter);
    if (Animator* a = animator()) {
        // Movement comes from the CharacterController in move(), so the animation must not shift
        // the object as well.
        a->applyRootMotion = false;
        _hasSpeedParameter = a->hasParameter(_animIDSpeed, Type::Float);
        _hasJumpParameter = a->hasParameter(_animIDJump, Type::Bool);
        _hasAttackParameter = a->hasParameter(_animIDIsAttacking, Type::Bool);
        _hasFallParameter = a->hasParameter(_animIDFall, Type::Trigger);
        _hasFoodVomitParameter = a->hasParameter(_animIDFoodVomit, Type::Trigger);
        _hasDrinkVomitParameter = a->hasParameter(_animIDDrinkVomit, Type::Trigger);
    }
    // Starts full, so even the first jump has to wait out the timeout on the ground.
    _jumpTimeoutDelta = JumpTimeout;
}

void ThirdPersonController::update() {
    const float dt = scene().time().deltaTime();
    groundedCheck();
    jumpAndGravity(dt);
    move(dt);
    updateAnimator();
}

void ThirdPersonController::groundedCheck() {
    const glm::vec3 p = transform().position();
    // A positive GroundedOffset lowers the sphere below the hero's origin and a negative one
    // raises it. Triggers are ignored in the test, so standing inside a trigger volume does not
    // count as ground.
    const glm::vec3 centre(p.x, p.y - GroundedOffset, p.z);
    Grounded = engine::PhysicsWorld::of(scene().runtime())
                   .checkSphere(centre, GroundedRadius, GroundLayers, engine::QueryTriggers::Ignore);
}

void ThirdPersonController::jumpAndGravity(float dt) {
    engine::PlayerInput* in = _input.get();
    if (Grounded) {
        if (_verticalVelocity < 0.f) _verticalVelocity = -2.f;  // keeps the mover pressed to the ground
        if (!_gameplayControlLocked && in && in->jump && _jumpTimeoutDelta <= 0.f) {
            in->jump = false;
            // The launch speed that just reaches JumpHeight, the root of 2 * g * h. A height of
            // 1.2 with Gravity -15 gives the root of 36, which is 6. Gravity must be negative, or
            // the root has no real value.
            _verticalVelocity = std::sqrt(JumpHeight * -2.f * Gravity);
            _jumpTimeoutDelta = JumpTimeout;
        }
        if (_jumpTimeoutDelta > 0.f) _jumpTimeoutDelta -= dt;
    } else {
        // Restarted while in the air, so the pause before the next jump is counted from the
        // landing.
        _jumpTimeoutDelta = JumpTimeout;
        if (in) in->jump = false;  // a press in the air is not kept for the landing
    }
    // The limit is tested before the step is added, so the speed can pass it by one step. With a
    // limit of 53, Gravity -15 and a frame of 0.02 s, -52.9 becomes -53.2 and then stays there.
    if (_verticalVelocity > -TerminalVelocity) _verticalVelocity += Gravity * dt;
    if (_gameplayControlLocked && in) in->jump = false;
}

void ThirdPersonController::move(float dt) {
    engine::PlayerInput* in = _input.get();
    // The lock removes only the horizontal input. The vertical speed is still applied below, so a
    // hero locked in the air keeps falling.
    glm::vec2 m = (_gameplayControlLocked || !in) ? glm::vec2(0.f) : in->move;
    const bool moving = glm::dot(m, m) >= InputThreshold;
    if (moving) {
        _speed = RunSpeed;
        // Only the direction of the input counts: (0.5, 0.5) becomes about (0.71, 0.71), and a
        // lightly pushed stick still runs at full RunSpeed.
        const float len = glm::length(m);
        m = len > 0.00001f ? m / len : glm::vec2(0.f);
        const float cameraYaw = _cameraTransform ? _cameraTransform->transform().eulerAngles().y : 0.f;
        // With x as the first argument the angle is measured from forward: (0, 1) gives 0 and (1,
        // 0) gives 90 degrees. Adding the camera's yaw makes the input relative to the view.
        _targetRotation = glm::degrees(std::atan2(m.x, m.y)) + cameraYaw;
        const float yaw =
            engine::smoothDampAngle(transform().eulerAngles().y, _targetRotation, _rotationVelocity,
                                    RotationSmoothTime, std::numeric_limits<float>::infinity(), dt);
        transform().setRotation(engine::quatFromEuler({0.f, yaw, 0.f}));
    } else {
        _speed = 0.f;
    }
    // Uses the target angle and not the smoothed one, so the hero runs the new way at once while
    // his body is still turning.
    const float t = glm::radians(_targetRotation);
    const glm::vec3 direction(std::sin(t), 0.f, std::cos(t));
    if (engine::CharacterController* cc = _controller.get()) {
        cc->move({direction.x * _speed * dt, _verticalVelocity * dt, direction.z * _speed * dt});
    } else if (!_missingMoverLogged) {
        _missingMoverLogged = true;
        engine::log::warn("hero '", object().name(),
                          "' has no CharacterController on its object; it cannot move");
    }
    _animationSpeed = moving ? 1.f : 0.f;
}

void ThirdPersonController::updateAnimator() {
    engine::Animator* a = animator();
    if (!a) return;
    if (_hasSpeedParameter) a->setFloat(_animIDSpeed, _animationSpeed);
    // Set for all time off the ground, so dropping from a ledge counts as well as a jump.
    if (_hasJumpParameter) a->setBool(_animIDJump, !Grounded);
    if (_hasAttackParameter) a->setBool(_animIDIsAttacking, _isAttacking);
}

void ThirdPersonController::AttackButtonDown() {
    _attackHeld = true;
    Attack();
}
void ThirdPersonController::AttackButtonUp() {
    _attackHeld = false;
}
void ThirdPersonController::CancelAttackHold() {
    _attackHeld = false;
}

void ThirdPersonController::Attack() {
    if (_gameplayControlLocked || _isAttacking || !Grounded) return;
    // Blocks further attacks until EndAttack, a control lock or disabling clears it; no timer
    // does.
    _isAttacking = true;
    if (engine::Animator* a = animator(); a && _hasAttackParameter) a->setBool(_animIDIsAttacking, true);
}

void ThirdPersonController::EndAttack() {
    _isAttacking = false;
    if (engine::Animator* a = animator(); a && _hasAttackParameter) a->setBool(_animIDIsAttacking, false);
    // The attack flag is already cleared above, as Attack() would otherwise refuse. With the
    // button held, this chains one attack into the next.
    if (repeatAttackWhileHeld && _attackHeld && Grounded) Attack();
}

bool ThirdPersonController::IsMovingForCamera() const {
    const engine::CharacterController* cc = _controller.get();
    if (_gameplayControlLocked || !cc) return false;
    const glm::vec3 v = cc->velocity();
    // The squared form of a horizontal speed above 0.2; vertical speed is left out, so falling
    // straight down is not moving.
    return v.x * v.x + v.z * v.z > 0.04f;
}

void ThirdPersonController::SetRunSpeed(float speed) {
    RunSpeed = std::max(0.f, speed);
}

void ThirdPersonController::SetGameplayControlLocked(bool locked) {
    // A plain flag and not a count: the last call decides, so one unlock releases the hero however
    // many callers locked him.
    _gameplayControlLocked = locked;
    if (engine::PlayerInput* in = _input.get()) {
        // Cleared on locking and on unlocking, so input gathered during the lock does not act when
        // it ends.
        in->move = glm::vec2(0.f);
        in->jump = false;
    }
    if (!locked) return;
    _attackHeld = false;
    _isAttacking = false;
    _speed = 0.f;
    _animationSpeed = 0.f;
    if (engine::Animator* a = animator()) {
        if (_hasSpeedParameter) a->setFloat(_animIDSpeed, 0.f);
        if (_hasAttackParameter) a->setBool(_animIDIsAttacking, false);
    }
}

void ThirdPersonController::PlayHitCameraBob(float amount, float duration, float /*frequency*/) {
    if (ArcadeCamera* cam = ArcadeCamera::Instance()) cam->Shake(duration, amount);
}

bool ThirdPersonController::StartPieFall() {
    if (isFallen_ || isVomiting_ || !isActiveAndEnabled()) return false;
    _fallRoutine = startRoutine(fallRoutine());
    return true;
}

engine::Routine ThirdPersonController::fallRoutine() {
    isFallen_ = true;
    SetGameplayControlLocked(true);
    if (engine::Animator* a = animator(); a && _hasFallParameter) {
        a->resetTrigger(fallParameter);
        a->setTrigger(_animIDFall);
    }
    rememberAndHideHeroUI();
    co_await engine::WaitSeconds{fallRecoveryTime};
    restoreHeroUI();
    isFallen_ = false;
    SetGameplayControlLocked(false);
    _fallRoutine = {};
}

bool ThirdPersonController::StartFoodVomit(std::function<void()> onCompleted) {
    return startVomit(std::move(onCompleted), true);
}
bool ThirdPersonController::StartDrinkVomit(std::function<void()> onCompleted) {
    return startVomit(std::move(onCompleted), false);
}

bool ThirdPersonController::startVomit(std::function<void()> onCompleted, bool food) {
    if (isVomiting_ || isFallen_ || !isActiveAndEnabled()) return false;
    // Stored only after the refusal test, so a refused call leaves the callback of a running
    // sequence in place.
    _vomitCompletedCallback = std::move(onCompleted);
    _vomitRoutine = food ? startRoutine(vomitRoutine(_animIDFoodVomit, _hasFoodVomitParameter,
                                                     foodVomitParameter, foodVomitDuration))
                         : startRoutine(vomitRoutine(_animIDDrinkVomit, _hasDrinkVomitParameter,
                                                     drinkVomitParameter, drinkVomitDuration));
    return true;
}

// The name is taken by value because a coroutine keeps its own copy of such parameters, while a
// reference could outlive its string.
engine::Routine ThirdPersonController::vomitRoutine(int triggerHash, bool hasTrigger, std::string triggerName,
                                                    float duration) {
    isVomiting_ = true;
    SetGameplayControlLocked(true);
    if (engine::Animator* a = animator(); a && hasTrigger) {
        a->resetTrigger(triggerName);
        a->setTrigger(triggerHash);
    }
    rememberAndHideHeroUI();
    co_await engine::WaitSeconds{duration};
    completeVomit();
}

void ThirdPersonController::EndVomit() {
    if (!isVomiting_) return;
    // The timer is stopped first, so the sequence completes here once and not again when the wait
    // would have ended.
    stopRoutine(_vomitRoutine);
    completeVomit();
}

void ThirdPersonController::completeVomit() {
    if (!isVomiting_) return;
    restoreHeroUI();
    // Cleared before the callback runs, because a new fall or vomiting started from it would be
    // refused while this is set. The stored callback is emptied first for the same reason: a new
    // one set during the call must survive.
    isVomiting_ = false;
    _vomitRoutine = {};
    auto callback = std::exchange(_vomitCompletedCallback, nullptr);
    if (callback) callback();
    // The callback may have started a new fall or vomiting: its lock must stand.
    if (!isFallen_ && !isVomiting_) SetGameplayControlLocked(false);
}

void ThirdPersonController::rememberAndHideHeroUI() {
    engine::Object* ui = heroUI.get();
    // Remembered so that a UI that was already hidden stays hidden after the sequence.
    _heroUIWasActive = ui && ui->activeSelf();
    if (!ui) return;
    // Hiding an object that contains the hero would disable this component, and onDisable would
    // then stop the very routine that brings the UI back. Such a UI is left visible.
    if (ui == &object() || object().isDescendantOf(*ui)) {
        engine::log::warn(kHeroUIWarning, " [", object().name(), "]");
        return;
    }
    ui->setActive(false);
}

void ThirdPersonController::restoreHeroUI() {
    if (engine::Object* ui = heroUI.get()) ui->setActive(_heroUIWasActive);
}

void ThirdPersonController::onDisable() {
    _attackHeld = false;
    _isAttacking = false;
    stopRoutine(_fallRoutine);
    _fallRoutine = {};
    engine::Animator* a = animator();
    // The stopped routine can no longer undo the fall, so its closing steps are done here.
    if (isFallen_) {
        restoreHeroUI();
        isFallen_ = false;
        SetGameplayControlLocked(false);
        if (a && _hasFallParameter) a->resetTrigger(fallParameter);
    }
    stopRoutine(_vomitRoutine);
    _vomitRoutine = {};
    if (isVomiting_) {
        restoreHeroUI();
        isVomiting_ = false;
        _vomitCompletedCallback = nullptr;
        SetGameplayControlLocked(false);
        // Which of the two sequences was running is not recorded, so both triggers are reset.
        if (a && _hasFoodVomitParameter) a->resetTrigger(foodVomitParameter);
        if (a && _hasDrinkVomitParameter) a->resetTrigger(drinkVomitParameter);
    }
}

void ThirdPersonController::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

}  // namespace village
