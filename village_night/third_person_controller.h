// The hero of the third-person village night: checks the ground, runs at one speed in
// the stick's direction relative to the main camera, turns smoothly, jumps and falls
// under gravity, plays the attack, and carries out the two disabling states other
// components start: a fall after a food hit and vomiting after a full meter.
//
// Needs on its object: an engine::CharacterController (required; without one the hero
// stands still and a warning is logged) and an engine::PlayerInput (optional). The
// animator may sit on the object or a child (optional). The main camera is the object
// tagged "MainCamera" when the hero wakes.
//
// Other components drive it through the operations below; find it through an editor
// reference, Instance(), or on the collider that entered a trigger. Units: metres,
// seconds, degrees; all times scaled. Runs its step in update().
#pragma once

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"

namespace village {

class ThirdPersonController : public engine::Component {
  public:
    // Compared with the squared length of the movement vector.
    static constexpr float InputThreshold = 0.01f;

    // The live hero, or nullptr.
    static ThirdPersonController* Instance() { return instance_.get(); }

    // Tuning (ranges clamped with a log line when the hero wakes).
    float RunSpeed = 5.335f;           // m/s, >= 0
    float RotationSmoothTime = 0.12f;  // s, 0..0.3
    float JumpHeight = 1.2f;           // m, >= 0
    float Gravity = -15.f;             // m/s^2, negative is down
    float JumpTimeout = 0.5f;          // s on the ground before the next jump, >= 0
    float TerminalVelocity = 53.f;     // m/s, >= 0
    bool Grounded = true;              // result of the last ground check
    float GroundedOffset = -0.14f;     // check sphere centre = position.y - this
    float GroundedRadius = 0.28f;      // m, >= 0
    engine::LayerMask GroundLayers = engine::kNoLayers;

    bool repeatAttackWhileHeld = true;
    std::string fallParameter = "Fall";
    float fallRecoveryTime = 2.f;  // s, >= 0.1
    // Root of the on-screen controls, hidden while fallen or vomiting. Must not be the
    // hero's object or an ancestor of it (hiding that would stop the hero's recovery).
    engine::Ref<engine::Object> heroUI;
    std::string foodVomitParameter = "FoodVomit";
    std::string drinkVomitParameter = "DrinkVomit";
    float foodVomitDuration = 2.5f;   // s, >= 0.1; an animation event may end it earlier
    float drinkVomitDuration = 2.5f;  // s, >= 0.1

    bool IsFallen() const { return isFallen_; }
    bool IsVomiting() const { return isVomiting_; }

    void AttackButtonDown();
    void AttackButtonUp();
    void CancelAttackHold();
    void Attack();
    // Animation event at the end of the attack clip.
    void EndAttack();
    bool IsMovingForCamera() const;
    bool IsAttackingForCamera() const { return _isAttacking; }
    void SetRunSpeed(float speed);
    void SetGameplayControlLocked(bool locked);
    bool GameplayControlLocked() const { return _gameplayControlLocked; }
    // Forwards to the follow camera's Shake(duration, amount); frequency is unused.
    void PlayHitCameraBob(float amount, float duration, float frequency);
    // Refused (false, nothing changes) while fallen or vomiting or when not active and enabled.
    bool StartPieFall();
    // Refused likewise; otherwise onCompleted runs exactly once when vomiting completes
    // (timer or EndVomit), while control is still locked, and never if the hero is
    // disabled first.
    bool StartFoodVomit(std::function<void()> onCompleted);
    bool StartDrinkVomit(std::function<void()> onCompleted);
    // Animation event of the vomit clip: completes vomiting now.
    void EndVomit();

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void validate();
    void groundedCheck();
    void jumpAndGravity(float dt);
    void move(float dt);
    void updateAnimator();
    bool startVomit(std::function<void()> onCompleted, bool food);
    void completeVomit();
    void rememberAndHideHeroUI();
    void restoreHeroUI();
    engine::Routine fallRoutine();
    engine::Routine vomitRoutine(int triggerHash, bool hasTrigger, std::string triggerName, float duration);
    engine::Animator* animator() const { return _animator.get(); }

    static thread_local engine::Ref<ThirdPersonController> instance_;

    bool isFallen_ = false;
    bool isVomiting_ = false;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::PlayerInput> _input;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Object> _cameraTransform;
    float _speed = 0.f;
    float _animationSpeed = 0.f;
    float _targetRotation = 0.f;
    float _rotationVelocity = 0.f;
    float _verticalVelocity = 0.f;
    float _jumpTimeoutDelta = 0.f;
    bool _attackHeld = false;
    bool _isAttacking = false;
    bool _gameplayControlLocked = false;
    bool _heroUIWasActive = false;
    bool _missingMoverLogged = false;
    engine::RoutineHandle _fallRoutine;
    engine::RoutineHandle _vomitRoutine;
    std::function<void()> _vomitCompletedCallback;
    int _animIDSpeed = 0, _animIDJump = 0, _animIDIsAttacking = 0;
    int _animIDFall = 0, _animIDFoodVomit = 0, _animIDDrinkVomit = 0;
    bool _hasSpeedParameter = false, _hasJumpParameter = false, _hasAttackParameter = false;
    bool _hasFallParameter = false, _hasFoodVomitParameter = false, _hasDrinkVomitParameter = false;
};

}  // namespace village
