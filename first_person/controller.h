// The first-person player of the rooms night. It walks a dynamic physics body by
// velocity changes towards the joystick's direction, applies its own gravity, jumps
// with a cooldown, finds the ground with a sphere cast, climbs low steps, strips the
// into-wall part of its velocity in the air so it never hangs on a wall, turns the
// body (yaw) and tilts the camera (pitch, -80..80, positive looks up) from the look
// field's drag, bobs the camera while walking and after a hit, plays footsteps whose
// clips follow the surface under it (woodStepMask layers sound as wood) and drives
// the body animator's running flag.
//
// Needs on its object: a Rigidbody (required: without one the controller logs once
// and stays still) and a collider (optional: without one there is no ground, no step
// climbing and no wall filter). The controller makes that collider frictionless: the
// body moves at walkSpeed on the ground and slides along walls keeping its vertical
// motion. The camera should be a child of the body. The player's own layer must be
// outside groundMask and woodStepMask.
//
// Order: update() runs the ground check, input, look, turning, animator, footsteps
// and bob; fixedUpdate() the velocity change, step climbing and gravity, before the
// physics step. Per frame at most one sphere cast and one ray; per fixed step at
// most one sphere cast and three rays. Units: metres, seconds, degrees; look drags in
// reference pixels. Locks: controlLocked stops walking, lookLocked stops turning;
// gravity always acts, except on a body at rest: one standing still on the ground
// (no walk asked, held where it is by what it stands on) for a few steps is put to sleep and
// left so, costing the physics step nothing, until it walks, jumps, loses the ground
// or is woken by something else.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/on_screen_joystick.h"

namespace first_person {

class TouchField;

class Controller : public engine::Component {
  public:
    static thread_local engine::Ref<Controller> instance;

    // Movement
    engine::Ref<engine::OnScreenJoystick> joystick;
    bool pcControlInEditor = true;  // editor-only; no effect in the game
    float walkSpeed = 3.f;          // m/s at full stick
    float motionSmooth = 8.f;       // 1/s
    // Body Animator
    engine::Ref<engine::Animator> bodyAnimator;
    std::string runningParameter = "IsRunning";
    float runInputThreshold = 0.1f;  // 0.01..1
    // Jump
    float jumpHeight = 1.5f;         // m
    float jumpCooldown = 0.25f;      // scaled s
    float gravity = 15.f;            // m/s^2, the engine's gravity is off for the body
    bool disableJumpAtNight = true;  // editor-only; no effect in the game
    // Air Wall Anti-Stick
    bool preventAirWallSticking = true;
    engine::LayerMask airWallMask = engine::kAllLayers;
    float airWallCheckDistance = 0.12f;  // m, >= 0.01
    float airWallMaxNormalY = 0.35f;     // 0..0.8
    // Ground Check
    engine::LayerMask groundMask = engine::kNoLayers;
    float groundCheckRadius = 0.22f;
    float groundCheckDistance = 0.12f;
    // Step Climb
    float maxStepHeight = 0.35f;
    float stepCheckDistance = 0.28f;
    float stepUpSpeed = 3.5f;  // m/s
    float stepLowerRayHeight = 0.05f;
    // Rotation
    engine::Ref<engine::Object> cameraTransform;
    engine::Ref<TouchField> touchField;
    float rotationSmooth = 24.f;        // 1/s
    glm::vec2 sensitivity{0.1f, 0.1f};  // degrees per pixel
    float touchSensitivityMultiplier = 1.75f;
    float Sensa = 2.f;  // replaced at start by the saved "sens"
    // Audio
    engine::Ref<engine::AudioSource> stepsAudio;
    std::vector<std::string> jumpSounds;
    std::vector<std::string> stepSounds;
    std::vector<std::string> woodStepSounds;
    engine::LayerMask woodStepMask = engine::kNoLayers;
    float walkStepInterval = 0.65f;  // s
    // Camera Bob
    float bobAmount = 0.035f;  // m
    float bobFrequency = 9.f;
    float bobSmooth = 10.f;  // 1/s

    void OnJumpButtonDown() { DoJump(jumpHeight); }
    void OnJumpButtonUp() {}
    void DoJump(float height);
    void SetWalkSpeed(float speed);
    float GetWalkSpeed() const { return walkSpeed; }
    void SetGameplayControlLocked(bool locked);
    void dontMove();
    void LockCursorAndEnableLook();
    void UnlockCursorAndDisableLook();
    void PlayHitCameraBob(float amount, float duration, float frequency);

    // Read-only views of the state, for tests, the look and the HUD.
    bool onFloor() const { return floor; }
    bool LookLocked() const { return lookLocked; }
    bool ControlLocked() const { return controlLocked; }
    glm::vec2 lookAngles() const { return rotation; }
    glm::vec2 MoveInput() const { return moveInput; }
    // Whether the last step played wood clips (false before the first step).
    bool lastStepOnWood() const { return lastStepWood_; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    void validate();
    engine::LayerMask walkableMask() const { return groundMask | woodStepMask; }
    void groundCheck();
    void readMoveInput();
    void readLook(float dt);
    void turn(float dt);
    void driveAnimator();
    void footsteps(float dt);
    void cameraBob(float dt);
    glm::vec3 airWallFilter(const glm::vec3& v) const;
    // True when it lifted the body this step.
    bool climbStep(float dt);
    // A body standing still for kStillStepsToRest physics steps is put to sleep and
    // left alone while it stays so; true while it rests (the step sets no velocity).
    bool settle(engine::Rigidbody& body);
    void playRandom(const std::vector<std::string>& clips);
    bool hasBody();

    glm::vec2 rotation{0.f};
    glm::quat cameraOrigin{1.f, 0.f, 0.f, 0.f};
    glm::quat bodyOrigin{1.f, 0.f, 0.f, 0.f};
    glm::vec3 cameraOriginPosition{0.f};
    float stepTimer = 0.f;
    float lastJumpTime = -999.f;
    float bobTimer = 0.f;
    float hitBobTimer = 0.f;
    float hitBobTimeRemaining = 0.f;
    float hitBobDuration = 0.f;
    float hitBobAmount = 0.f;
    float hitBobFrequency = 0.f;
    bool floor = false;
    bool lookLocked = false;
    bool controlLocked = false;
    glm::vec2 moveInput{0.f};
    glm::vec3 target{0.f};
    glm::vec3 change{0.f};
    glm::vec3 velocity{0.f};
    glm::vec3 smoothTarget{0.f};
    engine::Ref<engine::Rigidbody> physics;
    engine::Ref<engine::Collider> playerCollider;
    int runningParameterHash = 0;
    bool hasRunningParameter = false;
    bool missingBodyLogged_ = false;
    bool lastStepWood_ = false;
    bool climbing_ = false;   // the last physics step lifted the body onto a step
    bool launching_ = false;  // a jump set the launch speed since the last physics step
    static constexpr int kStillStepsToRest = 5;
    int restSteps_ = 0;        // physics steps in a row that found the body still
    glm::vec3 restCheckedAt_{0.f};  // where the body stood at the last physics step
    bool restingBody_ = false;  // the controller put the body to sleep and it sleeps on
};

}  // namespace first_person
