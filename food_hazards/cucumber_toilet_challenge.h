// The toilet challenge a cucumber hit sends the hero to. Behind the black-screen fade
// it swaps the gameplay camera and interface for a toilet view with a closed door and
// runs a timing bar: a slider runs back and forth, a tap while it overlaps the hit
// zone raises the progress (a fart sound, a camera shake, a new hit zone), a tap
// beside it costs progress, and the progress drains by itself. When it is full the
// door opens, the screen fades again, the gameplay view returns and the hero stands at
// the return point. The hero's controls stay locked from StartChallenge until the end.
//
// Everything runs on real (unscaled) time, so the challenge goes on at time scale 0.
// States: Idle -> Entering (fade in) -> Playing -> Exiting (door, fade out) -> Idle;
// CancelChallenge and disabling lead from any active state straight back to Idle
// without moving the hero. One routine at a time: the enter or the exit.
//
// Required: movementBar, hitZone and movingSlider (StartChallenge refuses without
// them, with an error line). Everything else is optional: without a fade the views
// switch at once; without the door animator or its bool parameter the door is not
// animated. toiletModeObject must not be this component's own object (an error line at
// creation: hiding it would stop the challenge itself).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "food_hazards/editor_field.h"

namespace village {
class ThirdPersonController;
}
namespace rooms {
class RoomTransitionFade;
}

namespace food {

class ToiletCameraShake;

class CucumberToiletChallenge : public engine::Component {
  public:
    // Player Mode: the hero's Instance, else the first in the scene, while empty.
    engine::Ref<village::ThirdPersonController> playerController;
    engine::Ref<engine::Object> gameplayCameraObject;
    engine::Ref<engine::Object> gameplayUIObject;
    engine::Ref<engine::Object> toiletModeObject;  // the toilet view's root
    engine::Ref<engine::Object> playerReturnPoint;
    bool applyReturnPointRotation = true;
    // Toilet Models
    engine::Ref<engine::Object> originalToiletModel;
    engine::Ref<engine::Object> gameplayToiletModel;
    // Timing Bar (UI units, horizontal positions measured from the bar's centre)
    engine::Ref<engine::RectTransform> movementBar;
    engine::Ref<engine::RectTransform> hitZone;
    engine::Ref<engine::RectTransform> movingSlider;
    float movingSliderWidth = 30.f;                  // >= 1
    float sliderSpeed = 500.f;                       // UI units per real second, >= 1
    glm::vec2 movingSliderPosXRange{-290.f, 290.f};  // either order
    glm::vec2 hitZonePosXRange{-240.f, 240.f};       // either order
    float hitZoneWidthMin = 70.f;                    // >= 1
    float hitZoneWidthMax = 180.f;                   // >= 1
    // Progress
    engine::Ref<engine::Image> progressFill;
    float progressPerSuccessfulTap = 0.17f;    // 0.001..1
    float progressDecreasePerSecond = 0.045f;  // per real second, >= 0
    float missedTapProgressPenalty = 0.05f;    // 0..1
    // Successful Tap Sound (2D)
    engine::Ref<engine::AudioSource> fartAudioSource;
    std::vector<std::string> fartClips;
    float fartVolume = 1.f;  // 0..1
    // Static Camera Shake
    engine::Ref<ToiletCameraShake> cameraShake;
    // Door Animator: closedParameter is a bool, true closes the door.
    engine::Ref<engine::Animator> toiletDoorAnimator;
    std::string closedParameter = "Close";
    float doorOpenDelay = 0.8f;  // real s the opening door is shown before the exit fade, >= 0
    // Fade
    engine::Ref<rooms::RoomTransitionFade> transitionFade;

    static std::span<const EditorField> editorFields();
    // What an editor runs when a value is edited: holds every tuning value in its range
    // (one log line per value put back). Run when the component wakes and as a challenge starts.
    void OnValidate();

    bool IsActive() const { return isActive_; }
    float Progress() const { return _progress; }
    // Read by tests and the look.
    bool transitioning() const { return _transitioning; }
    float sliderPositionX() const { return _sliderPositionX; }
    bool doorClosed() const { return doorClosed_; }

    // False (nothing changes) when already active, without a hero, while the hero is
    // down or vomiting, or without the bar, zone and slider.
    bool StartChallenge();
    // One tap of the player; at most one counts per frame, and only while playing.
    void RegisterTap();
    // If active: stops the running routine and restores the gameplay at once.
    void CancelChallenge();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    village::ThirdPersonController* hero() const;
    void setDoor(bool closed);
    void showProgress();
    void prepareBar();
    void resetSlider();
    void placeHitZone();
    void applySliderPosition();
    bool sliderOverlapsZone();
    void playHitSound();
    void switchToToiletView();
    void switchBackToGameplay();
    void moveHeroToReturnPoint();
    void finish();
    void restoreImmediately();
    engine::Routine enterRoutine();
    engine::Routine exitRoutine();

    bool isActive_ = false;
    bool doorClosed_ = false;
    float _progress = 0.f;
    float _sliderPositionX = 0.f;
    float _sliderDirection = 1.f;
    bool _transitioning = false;
    bool _cameraWasActive = false;
    bool _uiWasActive = false;
    bool _originalModelWasActive = false;
    bool _gameplayModelWasActive = false;
    int _lastFartIndex = -1;
    int _closedParameterHash = 0;
    bool _hasClosedParameter = false;
    std::int64_t _lastTapFrame = -1;
    engine::RoutineHandle _routine;
    glm::vec2 _sliderCorners[4];
    glm::vec2 _zoneCorners[4];
};

}  // namespace food
