/*
 * Runs a timing mini-game whose state lives in isActive_ and _transitioning. StartChallenge
 * records which views were active, locks the hero and starts enterRoutine; update and RegisterTap
 * act only once that routine has cleared _transitioning. The tap that fills _progress sets
 * _transitioning again and starts exitRoutine, which puts the recorded views back and ends in
 * finish. CancelChallenge and onDisable take the short way through restoreImmediately, so a change
 * to what the challenge switches must be undone on both ways out.
 */
#include "food_hazards/cucumber_toilet_challenge.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "food_hazards/toilet_camera_shake.h"
#include "food_hazards/tuning_range.h"
#include "rooms_night/room_transition_fade.h"
#include "village_night/third_person_controller.h"

namespace food {

namespace {
constexpr std::string_view kName = "CucumberToiletChallenge";

// The names are plain text that the compiler does not check against the members, so renaming a
// member means renaming it here too.
constexpr EditorField kFields[] = {
    {"playerController", "Player Mode", ""},
    {"gameplayCameraObject", "", ""},
    {"gameplayUIObject", "", ""},
    {"toiletModeObject", "", ""},
    {"playerReturnPoint", "", ""},
    {"applyReturnPointRotation", "", ""},
    {"originalToiletModel", "Toilet Models", ""},
    {"gameplayToiletModel", "", ""},
    {"movementBar", "Timing Bar", ""},
    {"hitZone", "", ""},
    {"movingSlider", "", ""},
    {"movingSliderWidth", "", ""},
    {"sliderSpeed", "", ""},
    {"movingSliderPosXRange", "", ""},
    {"hitZonePosXRange", "", ""},
    {"hitZoneWidthMin", "", ""},
    {"hitZoneWidthMax", "", ""},
    {"progressFill", "Progress", ""},
    {"progressPerSuccessfulTap", "", ""},
    {"progressDecreasePerSecond", "", ""},
    {"missedTapProgressPenalty", "", ""},
    {"fartAudioSource", "Successful Tap Sound (2D)", ""},
    {"fartClips", "", ""},
    {"fartVolume", "", ""},
    {"cameraShake", "Static Camera Shake", ""},
    {"toiletDoorAnimator", "Door Animator", ""},
    {"closedParameter", "", ""},
    {"doorOpenDelay", "", ""},
    {"transitionFade", "Fade", ""},
};

void setActiveIf(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}
bool activeOf(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}
// The two ends of a range given in either order.
glm::vec2 ordered(glm::vec2 range) {
    return {std::min(range.x, range.y), std::max(range.x, range.y)};
}
// Anchored and pivoted at the horizontal centre of its parent, vertical set-up unchanged,
// keeping its current width.
void centreHorizontally(engine::RectTransform& r, float width) {
    // With both horizontal anchors on one point, sizeDelta.x is the width itself and not a margin
    // against the parent, and anchoredPosition.x counts from the parent's centre.
    r.anchorMin.x = 0.5f;
    r.anchorMax.x = 0.5f;
    r.pivot.x = 0.5f;
    r.sizeDelta.x = std::max(1.f, width);
}
}  // namespace

std::span<const EditorField> CucumberToiletChallenge::editorFields() {
    return kFields;
}

void CucumberToiletChallenge::OnValidate() {
    // Each value is held on its own. A hitZoneWidthMin above hitZoneWidthMax passes here and is
    // put in order by placeHitZone.
    const engine::Object& o = object();
    holdInRange(movingSliderWidth, 1.f, kUnbounded, kName, o, "movingSliderWidth");
    holdInRange(sliderSpeed, 1.f, kUnbounded, kName, o, "sliderSpeed");
    holdInRange(hitZoneWidthMin, 1.f, kUnbounded, kName, o, "hitZoneWidthMin");
    holdInRange(hitZoneWidthMax, 1.f, kUnbounded, kName, o, "hitZoneWidthMax");
    // The lower bound is above zero because with a gain of 0 no number of hits could fill the bar.
    holdInRange(progressPerSuccessfulTap, 0.001f, 1.f, kName, o, "progressPerSuccessfulTap");
    holdInRange(progressDecreasePerSecond, 0.f, kUnbounded, kName, o, "progressDecreasePerSecond");
    holdInRange(missedTapProgressPenalty, 0.f, 1.f, kName, o, "missedTapProgressPenalty");
    holdInRange(fartVolume, 0.f, 1.f, kName, o, "fartVolume");
    holdInRange(doorOpenDelay, 0.f, kUnbounded, kName, o, "doorOpenDelay");
}

// Looked up afresh on each call and not cached, so the result can change during a challenge. It
// can also be null, which each caller checks.
village::ThirdPersonController* CucumberToiletChallenge::hero() const {
    if (playerController) return playerController.get();
    if (auto* instance = village::ThirdPersonController::Instance()) return instance;
    return scene().findFirst<village::ThirdPersonController>();
}

void CucumberToiletChallenge::awake() {
    OnValidate();
    if (engine::Animator* door = toiletDoorAnimator.get()) {
        // Both cached values must be ready before the setDoor call below. The name is read only
        // here, so changing closedParameter later has no effect.
        _closedParameterHash = engine::Animator::stringToHash(closedParameter);
        _hasClosedParameter = door->hasParameter(_closedParameterHash, engine::AnimatorParameterType::Bool);
    }
    if (fartAudioSource) fartAudioSource->spatialBlend = 0.f;
    if (toiletModeObject == &object())
        engine::log::error(
            "CucumberToiletChallenge должен находиться вне Toilet Mode Object, иначе переход и "
            "восстановление "
            "игрока остановятся.");
    setActiveIf(toiletModeObject, false);
    setActiveIf(gameplayToiletModel, false);
    setDoor(false);
    showProgress();
}

void CucumberToiletChallenge::setDoor(bool closed) {
    // Recorded even without a usable animator, so doorClosed() reports the intended state and not
    // what is animated.
    doorClosed_ = closed;
    if (engine::Animator* door = toiletDoorAnimator.get(); door && _hasClosedParameter)
        door->setBool(_closedParameterHash, closed);
}

void CucumberToiletChallenge::showProgress() {
    if (progressFill) progressFill->setFillAmount(_progress);
}

bool CucumberToiletChallenge::StartChallenge() {
    village::ThirdPersonController* h = hero();
    if (isActive_ || !h || h->IsFallen() || h->IsVomiting()) return false;
    if (!movementBar || !hitZone || !movingSlider) {
        engine::log::error("CucumberToiletChallenge: назначь Movement Bar, Hit Zone и Moving Slider.");
        return false;
    }
    OnValidate();
    isActive_ = true;
    // Set together with isActive_, so that neither the slider nor a tap acts before the toilet
    // view is ready.
    _transitioning = true;
    _progress = 0.f;
    // Must be read before any view is switched, as both ways out write these values back. An
    // object that was already hidden therefore stays hidden afterwards, and an empty reference
    // reads as false.
    _cameraWasActive = activeOf(gameplayCameraObject);
    _uiWasActive = activeOf(gameplayUIObject);
    _originalModelWasActive = activeOf(originalToiletModel);
    _gameplayModelWasActive = activeOf(gameplayToiletModel);
    h->SetGameplayControlLocked(true);
    showProgress();
    _routine = startRoutine(enterRoutine());
    return true;
}

engine::Routine CucumberToiletChallenge::enterRoutine() {
    if (rooms::RoomTransitionFade* fade = transitionFade.get()) {
        fade->PlayTransitionSound();
        co_await fade->FadeToBlack();
    }
    switchToToiletView();
    if (rooms::RoomTransitionFade* fade = transitionFade.get()) {
        if (fade->BlackScreenHoldTime() > 0.f) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
        // The reference is read again after the wait because the fade may be destroyed while the
        // routine is suspended, and a pointer kept across co_await could then dangle.
        if (rooms::RoomTransitionFade* still = transitionFade.get()) co_await still->FadeFromBlack();
    }
    // Play opens only here, after the fade-in. Until then the slider rests at its start position
    // and the progress does not drain.
    _transitioning = false;
    _routine = {};
}

void CucumberToiletChallenge::switchToToiletView() {
    setActiveIf(gameplayCameraObject, false);
    setActiveIf(gameplayUIObject, false);
    setActiveIf(originalToiletModel, false);
    setActiveIf(toiletModeObject, true);
    setActiveIf(gameplayToiletModel, true);
    setDoor(true);
    // Comes first because it sets the centre anchors from which the next two calls measure their
    // positions.
    prepareBar();
    resetSlider();
    placeHitZone();
}

void CucumberToiletChallenge::prepareBar() {
    if (engine::RectTransform* slider = movingSlider.get()) centreHorizontally(*slider, movingSliderWidth);
    // The width is read before the anchors change, so a zone stretched by its anchors keeps its
    // size even if placeHitZone returns early.
    if (engine::RectTransform* zone = hitZone.get()) centreHorizontally(*zone, zone->rect().size().x);
}

void CucumberToiletChallenge::resetSlider() {
    const glm::vec2 range = ordered(movingSliderPosXRange);
    // A range without extent puts the slider at 0 and not at the shared end: 50 and 50 give 0. The
    // update method follows the same rule.
    _sliderPositionX = range.y > range.x ? scene().random().range(range.x, range.y) : 0.f;
    _sliderDirection = scene().random().range(0, 2) == 0 ? -1.f : 1.f;
    applySliderPosition();
}

void CucumberToiletChallenge::applySliderPosition() {
    if (engine::RectTransform* slider = movingSlider.get()) slider->anchoredPosition.x = _sliderPositionX;
}

void CucumberToiletChallenge::placeHitZone() {
    engine::RectTransform* bar = movementBar.get();
    engine::RectTransform* zone = hitZone.get();
    if (!bar || !zone) return;
    const float w = bar->rect().size().x;
    // Leaves the zone as it is. Going on with a width below 1 would pass std::clamp a lower bound
    // above its upper one, which is undefined behaviour.
    if (w <= 1.f) return;
    // Orders the two widths and fits them to the bar. With 70 and 180, a bar 600 wide allows 70 to
    // 180, one 120 wide allows 70 to 120, and one 50 wide gives exactly 50.
    const float lower = std::clamp(std::min(hitZoneWidthMin, hitZoneWidthMax), 1.f, w);
    const float upper = std::clamp(std::max(hitZoneWidthMin, hitZoneWidthMax), lower, w);
    zone->sizeDelta.x = scene().random().range(lower, upper);
    const glm::vec2 range = ordered(hitZonePosXRange);
    zone->anchoredPosition.x = range.x < range.y ? scene().random().range(range.x, range.y) : 0.f;
}

void CucumberToiletChallenge::update() {
    if (!isActive_ || _transitioning) return;
    const float dt = scene().time().unscaledDeltaTime();
    if (movementBar && movingSlider) {
        const glm::vec2 range = ordered(movingSliderPosXRange);
        // Written as a negation so that a NaN end lands here too and does not spread into the
        // position.
        if (!(range.y > range.x)) {
            _sliderPositionX = 0.f;
        } else {
            _sliderPositionX += _sliderDirection * sliderSpeed * dt;
            // An overshoot is cut off, not reflected. At 500 units per second a 0.02 s frame moves
            // 10 units, so 285 becomes 295, is held at 290 and turns back. Setting the direction
            // outright, instead of flipping its sign, keeps the slider from sticking at an end.
            if (_sliderPositionX >= range.y) {
                _sliderPositionX = range.y;
                _sliderDirection = -1.f;
            } else if (_sliderPositionX <= range.x) {
                _sliderPositionX = range.x;
                _sliderDirection = 1.f;
            }
        }
        applySliderPosition();
    }
    // At the default rate of 0.045 per second, one hit worth 0.17 drains away in about 3.8
    // seconds. The check also avoids rewriting the fill image while it is empty.
    if (_progress > 0.f && progressDecreasePerSecond > 0.f) {
        _progress = std::max(0.f, _progress - progressDecreasePerSecond * dt);
        showProgress();
    }
}

bool CucumberToiletChallenge::sliderOverlapsZone() {
    if (!movingSlider || !hitZone) return false;
    // World corners let the two rectangles be compared even under different parents. Taking the
    // minimum and maximum makes the corner order irrelevant, but a rotated rectangle is tested by
    // its enclosing upright box.
    movingSlider->worldCorners(_sliderCorners);
    hitZone->worldCorners(_zoneCorners);
    const auto bounds = [](const glm::vec2(&c)[4]) {
        glm::vec2 lo = c[0], hi = c[0];
        for (const glm::vec2& p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return std::pair{lo, hi};
    };
    const auto [sLo, sHi] = bounds(_sliderCorners);
    const auto [zLo, zHi] = bounds(_zoneCorners);
    // The comparison is inclusive, so touching edges count as a hit: a slider spanning 85 to 115
    // hits a zone spanning 115 to 185.
    return sHi.x >= zLo.x && sLo.x <= zHi.x && sHi.y >= zLo.y && sLo.y <= zHi.y;
}

void CucumberToiletChallenge::RegisterTap() {
    if (!isActive_ || _transitioning) return;
    const std::int64_t frame = scene().time().frameCount();
    if (frame == _lastTapFrame) return;
    // Noted before the overlap test, so a miss uses up the frame as well and a second call cannot
    // score in it.
    _lastTapFrame = frame;
    if (sliderOverlapsZone()) {
        // Leaving the drain aside, five hits of 0.17 make 0.85 and the sixth makes 1.02, which is
        // held at 1 and ends the game.
        _progress = std::clamp(_progress + progressPerSuccessfulTap, 0.f, 1.f);
        showProgress();
        playHitSound();
        if (cameraShake) cameraShake->PlayShake();
        placeHitZone();
        if (_progress >= 1.f) {
            // Stops the drain and further taps at once. Without it, another hit during the exit
            // could start a second exitRoutine.
            _transitioning = true;
            _routine = startRoutine(exitRoutine());
        }
        return;
    }
    if (missedTapProgressPenalty > 0.f) {
        _progress = std::max(0.f, _progress - missedTapProgressPenalty);
        showProgress();
    }
}

void CucumberToiletChallenge::playHitSound() {
    engine::AudioSource* source = fartAudioSource.get();
    if (!source || fartClips.empty()) return;
    const int count = static_cast<int>(fartClips.size());
    int index = 0;
    if (count >= 2) {
        // Draws from one clip fewer and steps over the last one played, which avoids a repeat
        // without redrawing. With four clips and last index 1, draws of 0, 1 and 2 become 0, 2 and
        // 3. This relies on range leaving out its upper end.
        index = scene().random().range(0, count - 1);
        if (_lastFartIndex >= 0 && index >= _lastFartIndex) ++index;
    }
    const std::string& clip = fartClips[static_cast<std::size_t>(index)];
    if (!clip.empty()) source->playOneShot(clip, fartVolume);
    // An empty clip name plays nothing but is still remembered, so it takes its turn like the
    // others.
    _lastFartIndex = index;
}

engine::Routine CucumberToiletChallenge::exitRoutine() {
    setDoor(false);
    if (doorOpenDelay > 0.f) co_await engine::WaitRealSeconds{doorOpenDelay};
    if (rooms::RoomTransitionFade* fade = transitionFade.get()) {
        fade->PlayTransitionSound();
        co_await fade->FadeToBlack();
    }
    switchBackToGameplay();
    if (rooms::RoomTransitionFade* fade = transitionFade.get()) {
        if (fade->BlackScreenHoldTime() > 0.f) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
        if (rooms::RoomTransitionFade* still = transitionFade.get()) co_await still->FadeFromBlack();
    }
    // Called after the fade-in, so the hero stays locked and a new challenge is refused until the
    // screen is clear again.
    finish();
}

void CucumberToiletChallenge::switchBackToGameplay() {
    setActiveIf(gameplayToiletModel, _gameplayModelWasActive);
    setActiveIf(toiletModeObject, false);
    setActiveIf(originalToiletModel, _originalModelWasActive);
    // Done before the gameplay camera comes back, so the hero is already in place when that view
    // is switched on.
    moveHeroToReturnPoint();
    setActiveIf(gameplayCameraObject, _cameraWasActive);
    setActiveIf(gameplayUIObject, _uiWasActive);
}

void CucumberToiletChallenge::moveHeroToReturnPoint() {
    village::ThirdPersonController* h = hero();
    engine::Object* point = playerReturnPoint.get();
    if (!h || !point) return;
    engine::CharacterController* mover = h->getComponent<engine::CharacterController>();
    // Only a mover that was enabled is switched off and on again; one that was already disabled
    // stays disabled.
    const bool switchedOff = mover && mover->enabled();
    // Re-enabling the mover rebuilds its capsule where the hero now stands, so the
    // physics world takes the new position at once instead of sweeping to it.
    if (switchedOff) mover->setEnabled(false);
    h->transform().setPosition(point->transform().position());
    if (applyReturnPointRotation) h->transform().setRotation(point->transform().rotation());
    if (switchedOff) mover->setEnabled(true);
}

void CucumberToiletChallenge::finish() {
    if (village::ThirdPersonController* h = hero()) h->SetGameplayControlLocked(false);
    isActive_ = false;
    _transitioning = false;
    _progress = 0.f;
    showProgress();
    _routine = {};
}

void CucumberToiletChallenge::CancelChallenge() {
    // The recorded states start out false, so restoring while idle could hide the gameplay camera
    // and interface.
    if (isActive_) restoreImmediately();
}

void CucumberToiletChallenge::onDisable() {
    if (isActive_) restoreImmediately();
}

void CucumberToiletChallenge::restoreImmediately() {
    // All of this component's routines: a fade the enter or exit routine is waiting for
    // runs as a routine of its own, and would otherwise finish turning the screen black.
    stopAllRoutines();
    _routine = {};
    // Stopping a fade midway can leave the screen partly black, so it is cleared here. This must
    // run before _transitioning is reset below.
    if (_transitioning)
        if (rooms::RoomTransitionFade* fade = transitionFade.get()) fade->SetImmediate(0.f);
    setDoor(false);
    // Mirrors switchBackToGameplay except for moving the hero, so keep the two in step. It also
    // works before the views were switched, since the recorded states are set before the routine
    // starts.
    setActiveIf(gameplayToiletModel, _gameplayModelWasActive);
    setActiveIf(toiletModeObject, false);
    setActiveIf(originalToiletModel, _originalModelWasActive);
    setActiveIf(gameplayCameraObject, _cameraWasActive);
    setActiveIf(gameplayUIObject, _uiWasActive);
    if (village::ThirdPersonController* h = hero()) h->SetGameplayControlLocked(false);
    isActive_ = false;
    _transitioning = false;
    _progress = 0.f;
    showProgress();
}

}  // namespace food
