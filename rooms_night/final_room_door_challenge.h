// The mini-game in front of the last room's door. The finish trigger starts an
// attempt: behind the fade the first-person player and its controls are hidden and a
// static room with its own camera is shown (door, a guard pacing behind it, a pie).
// Taps fill a progress bar that drains between them and move the pie along its path;
// meanwhile the door counts down to slamming (the less energy, the longer it stays
// open). A full bar shows the attack button for attackButtonTimeLimit; pressing it
// spends the pie cost and hands over to the cutscene object (the scene ends the night
// from there). A slam, by the countdown or a missed button, costs door energy, puts
// the guard in the doorway and teleportAfterCloseDelay later sends the player back to
// a random room randomRoomMinNumber..randomRoomMaxNumber, re-arming every trigger;
// when no room can take him (no sequence, or no other room in the range) he stays in
// the last room and the finish is armed again (standing in it as he comes back into
// play, he is at the door again). 6 AM stops the attempt. With no energy left the door never
// slams.
//
// Times are scaled seconds except the fade's. Every reference is optional; the night
// manager, the teleport sequence and the fade default to the first in the scene.
// Tuning outside its range is clamped, with one log line each, when it wakes.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace rooms {

class NightGameManager;
class RoomTeleportSequence;
class RoomTransitionFade;
class GuardDoorPatrol;

class FinalRoomDoorChallenge : public engine::Component {
  public:
    // Main Links
    engine::Ref<NightGameManager> nightGameManager;
    engine::Ref<RoomTeleportSequence> teleportSequence;
    engine::Ref<RoomTransitionFade> transitionFade;
    // Mode Switching
    engine::Ref<engine::Object> playerControllerObject;  // empty: the player's own object
    engine::Ref<engine::Object> gameplayUIObject;
    engine::Ref<engine::Object> staticMiniGameObject;
    // Door
    float doorCloseDelayMin = 3.f;          // s, >= 0.1
    float doorCloseDelayMax = 5.f;          // s, >= 0.1
    float lowEnergyThreshold = 0.2f;        // fraction of the maximum, 0..0.99
    float doorCloseRandomVariation = 0.2f;  // s, >= 0
    engine::Ref<engine::Animator> doorAnimator;
    std::string doorCloseParameter = "Close";  // bool: false open, true closed
    bool rebindDoorAnimatorOnOpen = true;
    engine::Ref<GuardDoorPatrol> guardPatrol;
    float teleportAfterCloseDelay = 3.f;  // s, >= 0
    int randomRoomMinNumber = 1;          // >= 1
    int randomRoomMaxNumber = 7;          // >= randomRoomMinNumber
    // Pie Tapping
    engine::Ref<engine::Object> tappingUI;
    engine::Ref<engine::Object> tappingProgressBarObject;
    engine::Ref<engine::Image> tappingProgressFill;
    int requiredTapCount = 20;                // >= 1
    float progressDecreasePerSecond = 0.15f;  // progress per second, >= 0
    bool useFullScreenInput = false;
    bool enableEditorMouseInput = true;  // kept for the editor's mouse testing; never read here
    engine::Ref<engine::Object> pieObject;
    engine::Ref<engine::Object> piePositionAtZero;
    engine::Ref<engine::Object> piePositionAtFull;
    bool copyPieRotation = true;
    // First Tap Sound (2D)
    engine::Ref<engine::AudioSource> audioSource;
    std::string firstTapSound;
    float firstTapSoundVolume = 1.f;  // 0..1
    // Success
    engine::Ref<engine::Object> enterButtonObject;
    float attackButtonTimeLimit = 1.5f;  // s, >= 0.1
    engine::Ref<engine::Object> cutsceneGameObject;

    bool IsChallengeActive() const { return isChallengeActive_; }
    bool PieIsReady() const { return pieIsReady_; }
    bool DoorIsClosed() const { return doorIsClosed_; }
    float CurrentDoorCloseDelay() const { return currentDoorCloseDelay_; }
    float TapProgress() const { return _tapProgress; }
    // Taps count (the mini-game room is shown and the attempt is running).
    bool MiniGameReady() const { return _miniGameReady; }

    // player: the tagged player object; refused when missing or an attempt runs.
    bool StartChallenge(engine::Object* player);
    void RegisterTap();
    void PressAttackButton();
    void EnterRoom() { PressAttackButton(); }
    void ResetChallenge();
    void CloseDoor() { slam(false); }
    void OpenDoor();

    void awake() override;
    void update() override;

  private:
    void validate();
    void setInitialState();
    void setActive(const engine::Ref<engine::Object>& o, bool active) const;
    void showProgressBar(bool shown) const;
    void refreshProgressAndPie() const;
    void setDoorParameter(bool closed) const;
    bool energyLeft() const;
    float drawDoorDelay() const;
    void completePie();
    void slam(bool allowAfterPie);
    void stopAttempt();
    void restoreGameplay();
    void returnToRandomRoom();
    void forgetAttempt();
    engine::Routine beginSequence();
    engine::Routine doorCountdown();
    engine::Routine attackTimeLimit();

    bool isChallengeActive_ = false;
    bool pieIsReady_ = false;
    bool doorIsClosed_ = false;
    float currentDoorCloseDelay_ = 0.f;
    engine::Ref<engine::Object> _player;
    float _tapProgress = 0.f;
    bool _firstTapSoundPlayed = false;
    bool _controllerWasActive = false;
    bool _gameplayUIWasActive = false;
    bool _miniGameReady = false;
    engine::RoutineHandle _startRoutine;
    engine::RoutineHandle _doorRoutine;
    engine::RoutineHandle _attackButtonRoutine;
    int _doorCloseParameterHash = 0;
    bool _hasDoorCloseParameter = false;
};

}  // namespace rooms
