/*
 * Runs a tapping mini game against a door that shuts after a random delay. StartChallenge saves
 * what was active and starts beginSequence, which swaps the scene behind the fade and then opens
 * play. Taps raise _tapProgress while update lets it decay; a full bar ends the door countdown and
 * starts the time limit for the attack button. Attacking leads to the cutscene, while a shut door
 * leads through returnToRandomRoom back to normal play. stopAttempt is the shared way to cancel
 * the routines, whose handles are kept as members.
 */
#include "rooms_night/final_room_door_challenge.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "first_person/controller.h"
#include "rooms_night/field_range.h"
#include "rooms_night/guard_door_patrol.h"
#include "rooms_night/night_game_manager.h"
#include "rooms_night/room_finish_trigger.h"
#include "rooms_night/room_teleport_sequence.h"
#include "rooms_night/room_transition_fade.h"

namespace rooms {

namespace {
constexpr const char* kName = "FinalRoomDoorChallenge";
}

void FinalRoomDoorChallenge::validate() {
    engine::Object& o = object();
    atLeast(o, kName, "doorCloseDelayMin", doorCloseDelayMin, 0.1f);
    atLeast(o, kName, "doorCloseDelayMax", doorCloseDelayMax, 0.1f);
    // The top of 0.99 keeps 1 - lowEnergyThreshold above zero for the division in drawDoorDelay.
    inRange(o, kName, "lowEnergyThreshold", lowEnergyThreshold, 0.f, 0.99f);
    atLeast(o, kName, "doorCloseRandomVariation", doorCloseRandomVariation, 0.f);
    atLeast(o, kName, "teleportAfterCloseDelay", teleportAfterCloseDelay, 0.f);
    atLeast(o, kName, "randomRoomMinNumber", randomRoomMinNumber, 1);
    // Has to follow the check of randomRoomMinNumber, whose corrected value is the lower bound
    // here: 0 and 0 become 1 and 1.
    atLeast(o, kName, "randomRoomMaxNumber", randomRoomMaxNumber, randomRoomMinNumber);
    atLeast(o, kName, "requiredTapCount", requiredTapCount, 1);
    atLeast(o, kName, "progressDecreasePerSecond", progressDecreasePerSecond, 0.f);
    inRange(o, kName, "firstTapSoundVolume", firstTapSoundVolume, 0.f, 1.f);
    atLeast(o, kName, "attackButtonTimeLimit", attackButtonTimeLimit, 0.1f);
}

void FinalRoomDoorChallenge::awake() {
    validate();
    // References that are already set are kept; only empty ones are looked up.
    if (!nightGameManager) nightGameManager = scene().findFirst<NightGameManager>();
    if (!teleportSequence) teleportSequence = scene().findFirst<RoomTeleportSequence>();
    if (!transitionFade) transitionFade = scene().findFirst<RoomTransitionFade>();
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
    if (engine::AudioSource* a = audioSource.get()) a->spatialBlend = 0.f;
    if (engine::Animator* a = doorAnimator.get()) {
        _doorCloseParameterHash = engine::Animator::stringToHash(doorCloseParameter);
        _hasDoorCloseParameter =
            a->hasParameter(_doorCloseParameterHash, engine::AnimatorParameterType::Bool);
        if (!_hasDoorCloseParameter)
            engine::log::warn("Animator двери не содержит Bool-параметр '", doorCloseParameter, "'. [",
                              a->object().name(), "]");
    }
    // Comes last because OpenDoor writes the door parameter only when _hasDoorCloseParameter is
    // already set.
    setInitialState();
}

void FinalRoomDoorChallenge::setActive(const engine::Ref<engine::Object>& o, bool active) const {
    engine::Object* target = o.get();
    // Skips the object that carries this component, so a reference pointing back at it cannot
    // switch the challenge itself off.
    if (target && target != &object()) target->setActive(active);
}

void FinalRoomDoorChallenge::setInitialState() {
    _miniGameReady = false;
    OpenDoor();
    setActive(staticMiniGameObject, false);
    setActive(tappingUI, false);
    setActive(enterButtonObject, false);
    setActive(cutsceneGameObject, false);
    showProgressBar(true);
    refreshProgressAndPie();
}

// The bar object takes priority; the fill image's own object is switched only when no bar is set.
void FinalRoomDoorChallenge::showProgressBar(bool shown) const {
    if (engine::Object* bar = tappingProgressBarObject.get())
        bar->setActive(shown);
    else if (engine::Image* fill = tappingProgressFill.get())
        fill->object().setActive(shown);
}

// At _tapProgress 0.25 the pie stands a quarter of the way from the zero marker to the full one.
// The fill is updated even when the pie or a marker is missing.
void FinalRoomDoorChallenge::refreshProgressAndPie() const {
    if (engine::Image* fill = tappingProgressFill.get()) fill->setFillAmount(_tapProgress);
    engine::Object* pie = pieObject.get();
    engine::Object* zero = piePositionAtZero.get();
    engine::Object* full = piePositionAtFull.get();
    if (!pie || !zero || !full) return;
    const float t = engine::clamp01(_tapProgress);
    const glm::vec3 a = zero->transform().position(), b = full->transform().position();
    pie->transform().setPosition(a + (b - a) * t);
    if (copyPieRotation)
        pie->transform().setRotation(
            glm::slerp(zero->transform().rotation(), full->transform().rotation(), t));
}

bool FinalRoomDoorChallenge::energyLeft() const {
    const NightGameManager* m = nightGameManager.get();
    // Without a manager, energy counts as never running out.
    return !m || m->HasEnergy();
}

bool FinalRoomDoorChallenge::StartChallenge(engine::Object* player) {
    // A null player or a running attempt is refused before any state changes.
    if (!player || isChallengeActive_) return false;
    _player = player;
    isChallengeActive_ = true;
    pieIsReady_ = false;
    _tapProgress = 0.f;
    _firstTapSoundPlayed = false;
    _miniGameReady = false;
    doorIsClosed_ = false;
    if (!playerControllerObject) playerControllerObject = player;
    const engine::Object* controller = playerControllerObject.get();
    const engine::Object* ui = gameplayUIObject.get();
    // Saved before beginSequence hides both objects, so restoreGameplay can put back the earlier
    // state instead of forcing them on.
    _controllerWasActive = controller && controller->activeSelf();
    _gameplayUIWasActive = ui && ui->activeSelf();
    _startRoutine = startRoutine(beginSequence());
    return true;
}

engine::Routine FinalRoomDoorChallenge::beginSequence() {
    if (RoomTransitionFade* fade = transitionFade.get()) {
        fade->PlayTransitionSound();
        co_await fade->FadeToBlack();
    }
    // If the attempt is no longer active after the fade, the screen clears again and nothing is
    // swapped.
    if (!isChallengeActive_) {
        if (RoomTransitionFade* fade = transitionFade.get()) co_await fade->FadeFromBlack();
        _startRoutine = {};
        co_return;
    }
    // With a fade present, the swap from here to the hiding of the player happens behind the black
    // screen.
    setActive(staticMiniGameObject, true);
    setActive(tappingUI, true);
    showProgressBar(true);
    setActive(enterButtonObject, false);
    OpenDoor();
    refreshProgressAndPie();
    setActive(gameplayUIObject, false);
    setActive(playerControllerObject, false);
    if (RoomTransitionFade* fade = transitionFade.get()) {
        if (fade->BlackScreenHoldTime() > 0.f) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
        // The reference is read again because the fade may have been destroyed during the wait.
        if ((fade = transitionFade.get())) co_await fade->FadeFromBlack();
    }
    // Cleared once the fade is over, since stopAttempt takes a set handle to mean that the
    // sequence was cut short.
    _startRoutine = {};
    if (!isChallengeActive_) co_return;
    _miniGameReady = true;
    if (GuardDoorPatrol* guard = guardPatrol.get()) guard->StartPatrol();
    // With no energy left no countdown starts, so the door stays open.
    if (energyLeft()) _doorRoutine = startRoutine(doorCountdown());
}

// More energy means a shorter delay. With delays of 2 and 6, a threshold of 0.2 and energy at 60%,
// t is 0.5 and base is 4; a variation of 1 then draws from 3 to 5. At or below the threshold base
// is the longest delay.
float FinalRoomDoorChallenge::drawDoorDelay() const {
    // validate does not order the two fields, so either one may hold the larger value.
    const float low = std::min(doorCloseDelayMin, doorCloseDelayMax);
    const float high = std::max(doorCloseDelayMin, doorCloseDelayMax);
    const NightGameManager* m = nightGameManager.get();
    const float e = m ? engine::clamp01(m->CurrentEnergy() / m->maximumEnergy) : 1.f;
    const float t = lowEnergyThreshold >= 1.f
                        ? 0.f
                        : engine::clamp01((e - lowEnergyThreshold) / (1.f - lowEnergyThreshold));
    const float base = high + (low - high) * t;
    return scene().random().range(std::max(low, base - doorCloseRandomVariation),
                                  std::min(high, base + doorCloseRandomVariation));
}

engine::Routine FinalRoomDoorChallenge::doorCountdown() {
    currentDoorCloseDelay_ = drawDoorDelay();
    float elapsed = 0.f;
    // Counts frame by frame instead of waiting once, so it ends early when the pie is ready, the
    // attempt stops or the energy runs out.
    while (elapsed < currentDoorCloseDelay_) {
        if (pieIsReady_ || !isChallengeActive_ || !energyLeft()) {
            _doorRoutine = {};
            co_return;
        }
        elapsed += scene().time().deltaTime();
        co_await engine::NextFrame{};
    }
    // slam can refuse, so doorIsClosed_ is tested afterwards and only a shut door leads to the
    // teleport.
    slam(false);
    if (!doorIsClosed_) {
        _doorRoutine = {};
        co_return;
    }
    co_await engine::WaitSeconds{teleportAfterCloseDelay};
    // Must be cleared before returnToRandomRoom, whose stopAttempt would otherwise stop the
    // routine that is running it.
    _doorRoutine = {};
    returnToRandomRoom();
}

engine::Routine FinalRoomDoorChallenge::attackTimeLimit() {
    co_await engine::WaitSeconds{attackButtonTimeLimit};
    // Passing true lets the door shut although the pie is ready, which the countdown's own call
    // does not allow.
    if (isChallengeActive_ && pieIsReady_ && !doorIsClosed_ && energyLeft()) slam(true);
    if (!doorIsClosed_) {
        _attackButtonRoutine = {};
        co_return;
    }
    co_await engine::WaitSeconds{teleportAfterCloseDelay};
    _attackButtonRoutine = {};
    returnToRandomRoom();
}

void FinalRoomDoorChallenge::update() {
    if (!isChallengeActive_) return;
    // Once the manager reports six, the attempt stops without a teleport.
    if (const NightGameManager* m = nightGameManager.get(); m && m->HasReachedSixAM()) {
        stopAttempt();
        return;
    }
    if (!_miniGameReady || pieIsReady_ || doorIsClosed_) return;
    // With ten taps required and a decrease of 0.2 per second, the 0.1 from one tap is gone in
    // half a second.
    if (_tapProgress > 0.f && progressDecreasePerSecond > 0.f) {
        const float before = _tapProgress;
        _tapProgress =
            engine::moveTowards(_tapProgress, 0.f, progressDecreasePerSecond * scene().time().deltaTime());
        if (_tapProgress != before) refreshProgressAndPie();
    }
    if (!useFullScreenInput) return;
    // Each touch that began this frame counts as a tap, so two fingers landing together give two.
    for (const engine::Touch& touch : engine::Input::of(scene().runtime()).touches())
        if (touch.phase == engine::TouchPhase::Began) RegisterTap();
}

void FinalRoomDoorChallenge::RegisterTap() {
    // Repeats update's conditions because an earlier touch in the same frame may already have
    // completed the pie.
    if (!isChallengeActive_ || !_miniGameReady || pieIsReady_ || doorIsClosed_) return;
    if (!_firstTapSoundPlayed) {
        _firstTapSoundPlayed = true;
        engine::AudioSource* a = audioSource.get();
        if (a && !firstTapSound.empty()) a->playOneShot(firstTapSound, firstTapSoundVolume);
    }
    _tapProgress = engine::clamp01(_tapProgress + 1.f / static_cast<float>(std::max(1, requiredTapCount)));
    refreshProgressAndPie();
    // The margin absorbs float rounding: adding 1/10 ten times need not give exactly 1.
    if (_tapProgress >= 0.999f) completePie();
}

void FinalRoomDoorChallenge::completePie() {
    // From here on update stops the decay, further taps are ignored and slam(false) is refused.
    pieIsReady_ = true;
    stopRoutine(_doorRoutine);
    _doorRoutine = {};
    showProgressBar(false);
    setActive(enterButtonObject, true);
    // Unlike in energyLeft, a missing manager counts as no energy here, so no time limit starts
    // without one.
    if (const NightGameManager* m = nightGameManager.get(); m && m->HasEnergy())
        _attackButtonRoutine = startRoutine(attackTimeLimit());
}

void FinalRoomDoorChallenge::PressAttackButton() {
    if (!pieIsReady_ || doorIsClosed_) return;
    if (NightGameManager* m = nightGameManager.get()) m->ConsumePieEnergy();
    // Also cancels the pending time limit, so the door cannot shut once the cutscene has begun.
    stopAttempt();
    if (GuardDoorPatrol* guard = guardPatrol.get()) guard->StopPatrol();
    setActive(staticMiniGameObject, false);
    setActive(cutsceneGameObject, true);
}

void FinalRoomDoorChallenge::slam(bool allowAfterPie) {
    // A door that is already shut does not use energy twice, and with none left it stays open.
    if (doorIsClosed_ || (pieIsReady_ && !allowAfterPie) || !energyLeft()) return;
    doorIsClosed_ = true;
    setDoorParameter(true);
    setActive(enterButtonObject, false);
    if (GuardDoorPatrol* guard = guardPatrol.get()) guard->StandAtClosedDoor();
    if (NightGameManager* m = nightGameManager.get()) m->ConsumeClosedDoorEnergy();
}

void FinalRoomDoorChallenge::stopAttempt() {
    isChallengeActive_ = false;
    _miniGameReady = false;
    // A handle still set means the opening sequence was interrupted, possibly with the screen
    // dark, so the fade is reset at once.
    if (_startRoutine) {
        stopRoutine(_startRoutine);
        _startRoutine = {};
        if (RoomTransitionFade* fade = transitionFade.get()) fade->SetImmediate(0.f);
    }
    stopRoutine(_doorRoutine);
    _doorRoutine = {};
    stopRoutine(_attackButtonRoutine);
    _attackButtonRoutine = {};
    setActive(tappingUI, false);
}

void FinalRoomDoorChallenge::restoreGameplay() {
    setActive(staticMiniGameObject, false);
    engine::Object* controllerObject = playerControllerObject.get();
    if (controllerObject) controllerObject->setActive(_controllerWasActive);
    if (engine::Object* ui = gameplayUIObject.get()) ui->setActive(_gameplayUIWasActive);
    // The controller is looked for on the saved object, then in its children, and last through the
    // shared instance.
    first_person::Controller* controller = nullptr;
    if (controllerObject) {
        controller = controllerObject->getComponent<first_person::Controller>();
        if (!controller)
            controller = controllerObject->getComponentInChildren<first_person::Controller>(true);
    }
    if (!controller) controller = first_person::Controller::instance.get();
    if (controller) controller->dontMove();
}

void FinalRoomDoorChallenge::forgetAttempt() {
    _player.reset();
    // Zeroed before setInitialState, which draws the bar and the pie from it.
    _tapProgress = 0.f;
    _firstTapSoundPlayed = false;
    pieIsReady_ = false;
    doorIsClosed_ = false;
    setInitialState();
}

void FinalRoomDoorChallenge::returnToRandomRoom() {
    const engine::Ref<engine::Object> player = _player;
    stopAttempt();
    if (GuardDoorPatrol* guard = guardPatrol.get()) guard->StopPatrol();
    // StartChallenge may have used the player as playerControllerObject, so its active state is
    // put back before the teleport moves it.
    restoreGameplay();
    RoomTeleportSequence* sequence = teleportSequence.get();
    const bool sentBack =
        sequence && player &&
        sequence->TryTeleportToRandomRoom(*player, randomRoomMinNumber, randomRoomMaxNumber);
    // A random teleport re-arms the finish; without one the player stays in the last room,
    // and a finish left used would never open the door again.
    if (!sentBack)
        for (RoomFinishTrigger* finish : scene().findAll<RoomFinishTrigger>()) finish->ResetFinish();
    forgetAttempt();
}

// Does the same cleanup as returnToRandomRoom, but leaves the player in place and does not touch
// the guard or the finish triggers.
void FinalRoomDoorChallenge::ResetChallenge() {
    stopAttempt();
    restoreGameplay();
    forgetAttempt();
}

void FinalRoomDoorChallenge::setDoorParameter(bool closed) const {
    engine::Animator* a = doorAnimator.get();
    if (a && _hasDoorCloseParameter) a->setBool(_doorCloseParameterHash, closed);
}

void FinalRoomDoorChallenge::OpenDoor() {
    // Cleared before the animator check, so the door counts as open even when there is no
    // animator.
    doorIsClosed_ = false;
    engine::Animator* a = doorAnimator.get();
    if (!a) return;
    if (rebindDoorAnimatorOnOpen && a->isActiveAndEnabled()) a->rebind();
    // Written after the rebind so that the rebind cannot undo it.
    setDoorParameter(false);
    if (a->isActiveAndEnabled()) a->evaluate(0.f);
}

}  // namespace rooms
