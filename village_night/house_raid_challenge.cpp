/*
 * Runs one raid at a time as a small state machine. TryStartRaid fixes the chance, the outcome and
 * the tap tuning from the energy on arrival, locks the hero and enters either the empty-house or
 * the tapping branch. From there update, RegisterTap, the patrol's report and timed steps move
 * _state along, and each step first checks that the raid is still in the state it expects, so late
 * or repeated calls do nothing. The timed steps share one routine slot, _sequenceRoutine. The
 * branches meet again in returnHero, which undoes what TryStartRaid and the stages changed.
 */
#include "village_night/house_raid_challenge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "village_night/gena_presence_event.h"
#include "village_night/guard_house_patrol.h"
#include "village_night/third_person_controller.h"
#include "village_night/tuning_range.h"
#include "village_night/village_night_manager.h"

namespace village {

namespace {
// Slightly below 1 because the bar is a sum of rounded 1/n steps, which can stop just short of 1
// after the last needed tap.
constexpr float kCaughtProgress = 0.999f;
constexpr float kMinAutoFinish = 0.1f;  // s

// Empty references are skipped, and an object already in the wanted state is left alone.
void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}
}  // namespace

// Keeping lowEnergyPoint strictly between 0 and 1 gives both segments of EncounterCurve a non-zero
// width to divide by. The two visit costs are clamped separately and may stay in reverse order,
// since the manager orders the bounds itself when it draws.
void HouseRaidChallenge::validate() {
    const engine::Object& o = object();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    clampTuning(o, visitEnergyCostMinPercent, 0.f, 100.f, "visitEnergyCostMinPercent");
    clampTuning(o, visitEnergyCostMaxPercent, 0.f, 100.f, "visitEnergyCostMaxPercent");
    clampTuning(o, chanceAtFullEnergy, 0.f, 1.f, "chanceAtFullEnergy");
    clampTuning(o, lowEnergyPoint, 0.001f, 0.999f, "lowEnergyPoint");
    clampTuning(o, chanceAtLowEnergy, 0.f, 1.f, "chanceAtLowEnergy");
    clampTuning(o, chanceAtZeroEnergy, 0.f, 1.f, "chanceAtZeroEnergy");
    clampTuning(o, emptyHouseCutsceneDuration, 0.1f, kNoUpperBound, "emptyHouseCutsceneDuration");
    clampTuning(o, tapTimeLimit, 0.1f, kNoUpperBound, "tapTimeLimit");
    clampTuning(o, tapsRequiredAtFullEnergy, 1, kMaxInt, "tapsRequiredAtFullEnergy");
    clampTuning(o, tapsRequiredAtZeroEnergy, 1, kMaxInt, "tapsRequiredAtZeroEnergy");
    clampTuning(o, decreaseAtFullEnergy, 0.f, kNoUpperBound, "decreaseAtFullEnergy");
    clampTuning(o, decreaseAtZeroEnergy, 0.f, kNoUpperBound, "decreaseAtZeroEnergy");
    clampTuning(o, firstTapSoundVolume, 0.f, 1.f, "firstTapSoundVolume");
    clampTuning(o, basementSitHoldDuration, 0.f, kNoUpperBound, "basementSitHoldDuration");
    clampTuning(o, guardEscapeCutsceneDuration, 0.1f, kNoUpperBound, "guardEscapeCutsceneDuration");
}

void HouseRaidChallenge::awake() {
    validate();
    if (!nightManager) nightManager = VillageNightManager::Instance();
    if (!genaEvent) genaEvent = scene().findFirst<GenaPresenceEvent>();
    if (!tapAudioSource) tapAudioSource = getComponent<engine::AudioSource>();
    if (engine::AudioSource* s = tapAudioSource.get()) s->spatialBlend = 0.f;
    // The same seven stage objects are switched off again in returnHero, so a new stage object
    // belongs in both lists.
    for (auto* o : {&emptyHouseCutsceneObject, &tapMiniGameObject, &tapInputUIObject, &tapProgressBarObject,
                    &guardAtHomeModel, &guardEscapeCutsceneObject, &guardCaughtCutsceneObject})
        setActive(*o, false);
    refreshTapUI();
}

// Ending the raid here keeps the hero from staying locked with the gameplay camera and UI hidden,
// as no update would come to finish it.
void HouseRaidChallenge::onDisable() {
    if (isActive_) returnHero();
}

// Two straight lines that meet at lowEnergyPoint. With the default tuning, energy 0.05 is halfway
// along the first (1 to 0.5) and gives 0.75, while 0.55 is halfway along the second (0.5 to 0.1)
// and gives 0.3.
float HouseRaidChallenge::EncounterCurve(float e) const {
    const float p = lowEnergyPoint;
    if (e <= p) {
        const float t = p > 0.f ? std::clamp(e / p, 0.f, 1.f) : 0.f;
        return chanceAtZeroEnergy + t * (chanceAtLowEnergy - chanceAtZeroEnergy);
    }
    const float t = p < 1.f ? std::clamp((e - p) / (1.f - p), 0.f, 1.f) : 0.f;
    return chanceAtLowEnergy + t * (chanceAtFullEnergy - chanceAtLowEnergy);
}

bool HouseRaidChallenge::TryStartRaid(ThirdPersonController* playerController) {
    // Held controls: another challenge owns the hero and gives them back when it ends; a
    // raid on top would hide and restore the gameplay camera and UI out of turn.
    if (isActive_ || !playerController || playerController->IsFallen() || playerController->IsVomiting() ||
        playerController->GameplayControlLocked())
        return false;
    VillageNightManager* manager = nightManager.get();
    if (manager && manager->HasEnded()) return false;

    _playerController = playerController;
    _playerTransform = &playerController->object();
    // Read before the visit is paid for, so the cost changes neither this raid's chance nor its
    // tap tuning.
    _entryEnergy = manager ? std::clamp(manager->CurrentEnergy() / manager->maximumEnergy, 0.f, 1.f) : 1.f;
    float multiplier = 1.f;
    // A factor below 1 counts as 1, so Gena can only raise the chance: 0.3 with a factor of 2
    // becomes 0.6, and with a factor of 4 it is capped at 1.
    if (const GenaPresenceEvent* gena = genaEvent.get(); gena && gena->IsGenaPresent())
        multiplier = std::max(1.f, gena->EncounterChanceMultiplier());
    currentEncounterChance_ = std::clamp(EncounterCurve(_entryEnergy) * multiplier, 0.f, 1.f);
    // The draw includes 1, so a certain chance is taken as certain rather than tested.
    guardWasEncountered_ =
        currentEncounterChance_ >= 1.f || scene().random().value() < currentEncounterChance_;
    if (manager) manager->ConsumeRandomEnergyPercent(visitEnergyCostMinPercent, visitEnergyCostMaxPercent);

    // Must be remembered before the two objects are hidden below, because returnHero restores
    // exactly these values.
    _gameplayCameraWasActive = gameplayCameraObject && gameplayCameraObject->activeSelf();
    _gameplayUIWasActive = gameplayUIObject && gameplayUIObject->activeSelf();
    playerController->SetGameplayControlLocked(true);
    setActive(gameplayCameraObject, false);
    setActive(gameplayUIObject, false);

    // Set before the branch starts, since both branches invoke callbacks: a listener that calls
    // TryStartRaid again is refused, and RegisterTap already works.
    isActive_ = true;
    if (guardWasEncountered_)
        startTapMiniGame();
    else
        startEmptyHouseCutscene();
    return true;
}

void HouseRaidChallenge::startEmptyHouseCutscene() {
    _state = RaidState::EmptyHouseCutscene;
    setActive(emptyHouseCutsceneObject, true);
    onEmptyHouse.invoke();
    startAutoFinish(emptyHouseCutsceneDuration, &HouseRaidChallenge::FinishEmptyHouseCutscene);
}

// More energy makes the game harder under the default tuning. At energy 0.5 it asks for 21 taps
// and drains 0.075 per second, which over the 6 s limit can cost up to 0.45 of the bar, so the
// required count is only enough when nothing drains.
void HouseRaidChallenge::startTapMiniGame() {
    _state = RaidState::Tapping;
    _tapProgress = 0.f;
    _firstTapSoundPlayed = false;
    _remainingTapTime = tapTimeLimit;
    const float e = std::clamp(_entryEnergy, 0.f, 1.f);
    // nearbyint rounds an exact half to the even neighbour (16.5 taps become 16).
    const float taps = tapsRequiredAtZeroEnergy + (tapsRequiredAtFullEnergy - tapsRequiredAtZeroEnergy) * e;
    currentRequiredTapCount_ = std::max(1, static_cast<int>(std::nearbyint(taps)));
    _currentProgressDecrease = decreaseAtZeroEnergy + (decreaseAtFullEnergy - decreaseAtZeroEnergy) * e;
    setActive(tapMiniGameObject, true);
    setActive(tapInputUIObject, true);
    setActive(tapProgressBarObject, true);
    setActive(guardAtHomeModel, true);
    // Comes after the model is shown, so a patrol component sitting on that model is already
    // active when told to start.
    if (GuardHousePatrol* patrol = guardPatrol.get()) patrol->StartPatrol();
    refreshTapUI();
    onGuardEncountered.invoke();
}

void HouseRaidChallenge::update() {
    if (!isActive_ || _state != RaidState::Tapping) return;
    const float dt = scene().time().deltaTime();
    _remainingTapTime -= dt;
    if (_tapProgress > 0.f && _currentProgressDecrease > 0.f) {
        _tapProgress = std::max(0.f, _tapProgress - _currentProgressDecrease * dt);
        refreshTapUI();
    }
    // A tap that fills the bar leaves the Tapping state at once, so a raid already won never gets
    // here.
    if (_remainingTapTime <= 0.f) startGuardEscape();
}

void HouseRaidChallenge::RegisterTap() {
    if (!isActive_ || _state != RaidState::Tapping) return;
    if (!_firstTapSoundPlayed) {
        // Marked even when there is no source or clip, so the sound gets one chance per mini-game;
        // startTapMiniGame clears the flag.
        _firstTapSoundPlayed = true;
        if (engine::AudioSource* s = tapAudioSource.get(); s && !firstTapSound.empty())
            s->playOneShot(firstTapSound, firstTapSoundVolume);
    }
    // With 12 required taps each one adds about 0.083.
    _tapProgress = std::clamp(_tapProgress + 1.f / std::max(1, currentRequiredTapCount_), 0.f, 1.f);
    refreshTapUI();
    if (_tapProgress >= kCaughtProgress) catchGuard();
}

// No timer is started for this cutscene: the raid stays in this state until
// FinishGuardCaughtCutscene is called or the component is disabled.
void HouseRaidChallenge::catchGuard() {
    if (_state != RaidState::Tapping) return;
    _state = RaidState::GuardCaughtCutscene;
    _tapProgress = 1.f;
    refreshTapUI();
    if (GuardHousePatrol* patrol = guardPatrol.get()) patrol->StopMovement();
    setActive(tapMiniGameObject, false);
    setActive(guardAtHomeModel, false);
    setActive(guardCaughtCutsceneObject, true);
    onGuardCaught.invoke();
}

void HouseRaidChallenge::startGuardEscape() {
    if (_state != RaidState::Tapping) return;
    // Has to change before GoToBasement, which may report at once; onBasementReached ignores a
    // report in any other state.
    _state = RaidState::GuardGoingToBasement;
    setActive(tapInputUIObject, false);
    setActive(tapProgressBarObject, false);
    if (GuardHousePatrol* patrol = guardPatrol.get()) {
        // The patrol keeps the callback until the guard arrives, so it holds a handle that is
        // checked on use instead of a bare this.
        engine::Ref<HouseRaidChallenge> self(this);
        patrol->GoToBasement([self] {
            if (HouseRaidChallenge* raid = self.get()) raid->onBasementReached();
        });
    } else {
        onBasementReached();
    }
}

void HouseRaidChallenge::onBasementReached() {
    if (!isActive_ || _state != RaidState::GuardGoingToBasement) return;
    // Zero goes straight on in the same call; a positive hold below 0.1 s is stretched to 0.1 s by
    // autoFinish.
    if (basementSitHoldDuration <= 0.f)
        startEscapeCutscene();
    else
        startAutoFinish(basementSitHoldDuration, &HouseRaidChallenge::startEscapeCutscene);
}

void HouseRaidChallenge::startEscapeCutscene() {
    if (!isActive_ || _state != RaidState::GuardGoingToBasement) return;
    _state = RaidState::GuardEscapeCutscene;
    setActive(tapMiniGameObject, false);
    setActive(guardAtHomeModel, false);
    setActive(guardEscapeCutsceneObject, true);
    onGuardEscaped.invoke();
    startAutoFinish(guardEscapeCutsceneDuration, &HouseRaidChallenge::FinishGuardEscapeCutscene);
}

// Reached from the timer or from an outside call, whichever is first; the state check turns the
// other into a no-op.
void HouseRaidChallenge::FinishEmptyHouseCutscene() {
    if (_state == RaidState::EmptyHouseCutscene) returnHero();
}

void HouseRaidChallenge::FinishGuardEscapeCutscene() {
    if (_state == RaidState::GuardEscapeCutscene) returnHero();
}

void HouseRaidChallenge::FinishGuardCaughtCutscene() {
    if (_state == RaidState::GuardCaughtCutscene) returnHero();
}

void HouseRaidChallenge::startAutoFinish(float duration, Step finish) {
    // Replacing the pending step means two timed steps never compete for the same raid.
    stopRoutine(_sequenceRoutine);
    _sequenceRoutine = startRoutine(autoFinish(duration, finish));
}

engine::Routine HouseRaidChallenge::autoFinish(float duration, Step finish) {
    co_await engine::WaitSeconds{std::max(duration, kMinAutoFinish)};
    // Cleared before the step runs, because the step itself calls stopRoutine on this handle,
    // through returnHero or startAutoFinish, and would otherwise stop the routine it is running
    // in.
    _sequenceRoutine = {};
    (this->*finish)();
}

// The common exit, also used when the component is disabled mid-raid. The last chance, required
// tap count and tap progress are kept, so their getters still show the finished raid.
void HouseRaidChallenge::returnHero() {
    stopRoutine(_sequenceRoutine);
    _sequenceRoutine = {};
    for (auto* o : {&emptyHouseCutsceneObject, &tapMiniGameObject, &tapInputUIObject, &tapProgressBarObject,
                    &guardAtHomeModel, &guardEscapeCutsceneObject, &guardCaughtCutsceneObject})
        setActive(*o, false);
    // Also drops a basement report still pending when the raid is cut short.
    if (GuardHousePatrol* patrol = guardPatrol.get()) patrol->StopMovement();
    moveHeroToReturnPoint();
    // An object that was already hidden before the raid stays hidden.
    setActive(gameplayCameraObject, _gameplayCameraWasActive);
    setActive(gameplayUIObject, _gameplayUIWasActive);
    if (ThirdPersonController* hero = _playerController.get()) hero->SetGameplayControlLocked(false);
    isActive_ = false;
    guardWasEncountered_ = false;
    _state = RaidState::None;
    _playerController.reset();
    _playerTransform.reset();
}

void HouseRaidChallenge::moveHeroToReturnPoint() {
    engine::Object* hero = _playerTransform.get();
    const int n = static_cast<int>(randomReturnPoints.size());
    if (!hero || n == 0) return;
    int index = 0;
    if (n > 1) {
        // Every point but the last one used is equally likely.
        index = scene().random().range(0, n - 1);
        // Skips over the last used point. With four points and 1 used last, the draws 0, 1 and 2
        // become 0, 2 and 3.
        if (_lastReturnPointIndex >= 0 && index >= _lastReturnPointIndex) ++index;
    }
    engine::Object* point = randomReturnPoints[index].get();
    // An empty slot leaves the hero where he is, without a second draw, and the last used index is
    // unchanged.
    if (!point) return;
    engine::CharacterController* mover = hero->getComponent<engine::CharacterController>();
    // The mover is off while the position is written, then gets its earlier setting back, so one
    // that was disabled is not switched on.
    const bool moverWasEnabled = mover && mover->enabled();
    if (mover) mover->setEnabled(false);
    hero->transform().setPosition(point->transform().position());
    if (copyReturnPointRotation) hero->transform().setRotation(point->transform().rotation());
    if (mover) mover->setEnabled(moverWasEnabled);
    _lastReturnPointIndex = index;
}

// The fill and the pie are independent: the pie moves only when it and both end markers are set.
// With markers at x 2 and 6, progress 0.25 puts it at 3.
void HouseRaidChallenge::refreshTapUI() {
    if (engine::Image* fill = tapProgressFill.get()) fill->setFillAmount(_tapProgress);
    engine::Object* pie = pieObject.get();
    engine::Object* from = piePositionAtZero.get();
    engine::Object* to = piePositionAtFull.get();
    if (!pie || !from || !to) return;
    const float t = std::clamp(_tapProgress, 0.f, 1.f);
    const glm::vec3 a = from->transform().position(), b = to->transform().position();
    pie->transform().setPosition(a + (b - a) * t);
    if (copyPieRotation)
        pie->transform().setRotation(glm::slerp(from->transform().rotation(), to->transform().rotation(), t));
}

}  // namespace village
