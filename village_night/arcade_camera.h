// The third-person follow camera. After all per-frame steps (lateUpdate) it swings
// around behind its target, follows at a distance and height that widen a little
// while the hero runs or attacks, looks at a point above the target, adds a short
// shake on request, and plays the ForestLord close-up cinematic.
//
// The shake and the cinematic's close-up run on unscaled time (they play during a
// pause); the follow and the framing run on scaled time. Units: metres, seconds,
// degrees. Every reference is optional (see the fields). Instance() is the scene's
// camera; it reads empty once that camera is destroyed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"

namespace village {

class ThirdPersonController;

enum class ForestLordCameraPhase { None = 0, MoveToCloseup = 1, HoldCloseup = 2, PullBack = 3 };

class ArcadeCamera : public engine::Component {
  public:
    static ArcadeCamera* Instance() { return instance_.get(); }

    engine::Ref<engine::Object> target;
    float distance = 5.5f;
    float height = 2.6f;
    float lookHeight = 1.3f;
    bool useDynamicDistance = true;
    engine::Ref<ThirdPersonController> playerController;  // searched on the target and its parents if empty
    float movingDistanceMultiplier = 1.12f;               // >= 1
    float attackDistanceMultiplier = 1.18f;               // >= 1
    float movingHeightMultiplier = 1.04f;                 // >= 1
    float attackHeightMultiplier = 1.12f;                 // >= 1
    float movingLookHeightMultiplier = 1.f;               // >= 0
    float attackLookHeightMultiplier = 1.f;               // >= 0
    float zoomOutSmoothTime = 0.28f;                      // s, >= 0.01
    float zoomInSmoothTime = 0.65f;                       // s, >= 0.01
    float positionSmoothTime = 0.18f;                     // s
    float rotationSmooth = 8.f;                           // 1/s
    bool useTargetForward = true;
    float maxRotationSpeed = 220.f;  // degrees/s
    engine::Ref<engine::PlayerInput> input;
    float cameraFollowBackThreshold = -0.25f;
    engine::Ref<engine::Object> forestLordCloseupPoint;
    float forestLordCloseupMoveTime = 0.2f;  // unscaled s, >= 0.01
    float forestLordCloseupHoldTime = 0.5f;  // unscaled s, >= 0
    bool forestLordAutoPullBack = true;
    float forestLordDistanceMultiplier = 3.2f;         // >= 1
    float forestLordHeightMultiplier = 1.55f;          // >= 0.1
    float forestLordLookHeightMultiplier = 1.6f;       // >= 0.1
    float forestLordPullBackSmoothTime = 0.09f;        // s, >= 0.01
    float forestLordImpactDistanceMultiplier = 1.15f;  // >= 1
    // Plays the shake sound; its pitch is redrawn (0.95..1.05) at every shake and stays so.
    engine::Ref<engine::AudioSource> shakeAudioSource;
    std::vector<std::string> shakeSounds;  // clip names; an empty name is an empty slot
    float shakeSoundVolume = 0.7f;
    // Keeps the camera out of walls: a sphere of collisionRadius cast from the look
    // point towards the camera against these layers. No layers: no collision. Whatever
    // pulls it in, the sphere never enters the hero's capsule (his character mover): with
    // a wall close behind him it rises over his head instead of sitting in his back.
    engine::LayerMask collisionLayers = engine::kNoLayers;
    float collisionRadius = 0.2f;

    void SetTarget(engine::Object* newTarget);
    void SnapToTarget();
    void SetDynamicDistanceEnabled(bool enabled) { useDynamicDistance = enabled; }
    void Shake(float duration, float strength);
    void SmallShake() { Shake(0.08f, 0.08f); }
    void BigShake() { Shake(0.18f, 0.22f); }
    void BeginForestLordCamera();
    void ForestLordPullBack();
    void ForestLordImpactCamera();
    void EndForestLordCamera();
    void EndForestLordCameraImmediate();

    // Read-only state, for tests and tools.
    ForestLordCameraPhase phase() const { return forestLordPhase; }
    bool cinematicActive() const { return forestLordCameraActive; }
    float currentFramingDistance() const { return currentDistance; }
    float currentFramingHeight() const { return currentHeight; }
    float currentFramingLookHeight() const { return currentLookHeight; }
    float shakeTimeLeft() const { return shakeTimer; }
    float shakeLength() const { return shakeDuration; }
    float shakeAmount() const { return shakeStrength; }
    glm::vec3 followDirection() const { return currentDirection; }
    glm::vec3 unshakenPosition() const { return smoothPosition; }

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    void validate();
    bool cinematicStep();
    void enterPullBack();
    void updateFraming(float dt);
    glm::vec3 shakeOffset();
    void findPlayer();
    glm::vec3 keepOutOfWalls(const glm::vec3& lookPoint, const glm::vec3& wanted) const;
    glm::vec3 keepOutOfHero(const glm::vec3& wanted);

    static thread_local engine::Ref<ArcadeCamera> instance_;

    bool forestLordCameraActive = false;
    bool forestLordPulledBack = false;
    bool forestLordImpactBoost = false;
    ForestLordCameraPhase forestLordPhase = ForestLordCameraPhase::None;
    float forestLordPhaseTimer = 0.f;
    glm::vec3 forestLordCloseupStartPosition{0.f};
    glm::quat forestLordCloseupStartRotation{1.f, 0.f, 0.f, 0.f};
    float shakeTimer = 0.f;
    float shakeDuration = 0.f;
    float shakeStrength = 0.f;
    float shakeSeed = 0.f;
    glm::vec3 smoothPosition{0.f};
    float baseDistance = 5.5f, currentDistance = 5.5f, distanceVelocity = 0.f;
    float baseHeight = 2.6f, currentHeight = 2.6f, heightVelocity = 0.f;
    float baseLookHeight = 1.3f, currentLookHeight = 1.3f, lookHeightVelocity = 0.f;
    glm::vec3 velocity{0.f};
    glm::vec3 currentDirection{0.f, 0.f, -1.f};
    engine::Ref<engine::CharacterController> heroBody_;  // the hero's capsule, found once
};

}  // namespace village
