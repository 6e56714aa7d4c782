/*
 * Runs the guard's trips to the lamp as one routine that awaits two smaller ones, a timed wait and
 * a walk, both of which return early once the night has ended. The cycle therefore asks nightEnded
 * again after they return, before the next stage takes effect. TryAttackGuard runs outside the
 * routine and meets it through shared flags and the hit count: it records the hit, and the
 * exposure loop notices on its next pass and picks the outcome. awake must come first, since it
 * looks up the animator parameter and places the guard at his hiding point.
 */
#include "village_night/gena_window_event.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "village_night/third_person_controller.h"
#include "village_night/tuning_range.h"
#include "village_night/village_night_manager.h"

namespace village {

namespace {
// Near enough to count as arrived; moveGuardTo closes the last 2 cm by placing him on the point.
constexpr float kArrivalDistance = 0.02f;  // m
// Squared metres, so about 3 cm on the ground. Below that the offset is too short to give a steady
// direction to normalise.
constexpr float kMinTurnOffsetSq = 0.001f;

void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}
}  // namespace

// Each bound is clamped alone, so a delay pair may still be the wrong way round; eventCycle sorts
// it at each draw.
void GenaWindowEvent::validate() {
    const engine::Object& o = object();
    clampTuning(o, guardMoveSpeed, 0.1f, kNoUpperBound, "guardMoveSpeed");
    clampTuning(o, guardRotationSpeed, 0.f, kNoUpperBound, "guardRotationSpeed");
    clampTuning(o, firstDelayMin, 0.f, kNoUpperBound, "firstDelayMin");
    clampTuning(o, firstDelayMax, 0.f, kNoUpperBound, "firstDelayMax");
    clampTuning(o, repeatDelayMin, 1.f, kNoUpperBound, "repeatDelayMin");
    clampTuning(o, repeatDelayMax, 1.f, kNoUpperBound, "repeatDelayMax");
    clampTuning(o, warningDuration, 0.f, kNoUpperBound, "warningDuration");
    clampTuning(o, guardReactionDelay, 0.f, kNoUpperBound, "guardReactionDelay");
    clampTuning(o, exposedDuration, 0.1f, kNoUpperBound, "exposedDuration");
    clampTuning(o, resultMessageDuration, 0.f, kNoUpperBound, "resultMessageDuration");
    clampTuning(o, lampEnergyCostMinPercent, 0.f, 100.f, "lampEnergyCostMinPercent");
    clampTuning(o, lampEnergyCostMaxPercent, 0.f, 100.f, "lampEnergyCostMaxPercent");
    clampTuning(o, attacksRequired, 1, std::numeric_limits<int>::max(), "attacksRequired");
}

void GenaWindowEvent::awake() {
    validate();
    if (!nightManager) nightManager = VillageNightManager::Instance();
    if (engine::Animator* a = guardAnimator.get()) {
        // Looked up once. With no animator, or none with this bool, _hasRunningParameter stays
        // false and setRunning does nothing.
        _runningParameterHash = engine::Animator::stringToHash(runningParameter);
        _hasRunningParameter = a->hasParameter(_runningParameterHash, engine::AnimatorParameterType::Bool);
    }
    setActive(genaAtWindowObject, false);
    showHint({});
    writeCounter();
    if (guardActor && guardHiddenPoint) {
        guardActor->transform().setPosition(guardHiddenPoint->transform().position());
        guardActor->transform().setRotation(guardHiddenPoint->transform().rotation());
    }
}

void GenaWindowEvent::start() {
    _eventRoutine = startRoutine(eventCycle());
}

void GenaWindowEvent::onDisable() {
    // Shuts the hit window at once, while successfulAttacks_ is kept, so hits already made still
    // count.
    canAttackGuard_ = false;
    isEventActive_ = false;
    setRunning(false);
    setActive(genaAtWindowObject, false);
}

bool GenaWindowEvent::nightEnded() const {
    const VillageNightManager* m = nightManager.get();
    return m && m->HasEnded();
}

void GenaWindowEvent::setRunning(bool running) {
    if (!_hasRunningParameter) return;
    if (engine::Animator* a = guardAnimator.get()) a->setBool(_runningParameterHash, running);
}

void GenaWindowEvent::showHint(const std::string& text) {
    setActive(hintRoot, !text.empty());
    if (engine::Text* t = hintText.get()) t->text = text;
}

void GenaWindowEvent::writeCounter() {
    if (engine::Text* t = attackCounterText.get())
        t->text = std::to_string(successfulAttacks_) + "/" + std::to_string(attacksRequired);
}

bool GenaWindowEvent::TryAttackGuard(ThirdPersonController* attacker) {
    if (!canAttackGuard_ || _attackSucceeded || nightEnded()) return false;
    // Both flags change before the attacker and the callback run, so a listener that calls back in
    // is refused and one appearance cannot score twice.
    _attackSucceeded = true;
    canAttackGuard_ = false;
    ++successfulAttacks_;
    if (attacker) attacker->Attack();
    writeCounter();
    showHint(hitTextPrefix + std::to_string(successfulAttacks_) + "/" + std::to_string(attacksRequired));
    onSuccessfulAttack.invoke();
    return true;
}

engine::Routine GenaWindowEvent::interruptibleWait(float seconds) {
    double timer = 0.0;  // double and timeReached: a float sum of 1/60 s runs a frame long
    while (!engine::timeReached(timer, seconds) && !nightEnded()) {
        // The delta is added before the yield, so the frame in which the wait begins counts
        // towards it.
        timer += scene().time().deltaTime();
        co_await engine::NextFrame{};
    }
}

// destination is taken by value because the routine lives across frames and a reference could
// outlive what it refers to.
engine::Routine GenaWindowEvent::moveGuardTo(engine::Ref<engine::Object> destination) {
    // Without a guard or a goal the walk ends at once and the cycle goes on as if he had arrived.
    if (!guardActor || !destination) co_return;
    setRunning(true);
    for (;;) {
        // Both handles are read again on each pass, since either object may be destroyed between
        // frames.
        engine::Object* guard = guardActor.get();
        engine::Object* goal = destination.get();
        if (!guard || !goal || nightEnded()) break;
        engine::Transform& t = guard->transform();
        const glm::vec3 from = t.position();
        const glm::vec3 to = goal->transform().position();
        if (glm::length(to - from) <= kArrivalDistance) break;
        const float dt = scene().time().deltaTime();
        t.setPosition(engine::moveTowards(from, to, guardMoveSpeed * dt));
        // Height is left out so that he turns but does not tilt towards a higher or lower point.
        // At 540 degrees/s and 60 frames a second he turns up to 9 degrees a frame.
        const glm::vec3 flat(to.x - from.x, 0.f, to.z - from.z);
        if (guardRotationSpeed > 0.f && glm::dot(flat, flat) > kMinTurnOffsetSq)
            t.setRotation(engine::rotateTowards(t.rotation(), engine::lookRotation(glm::normalize(flat)),
                                                guardRotationSpeed * dt));
        co_await engine::NextFrame{};
    }
    // On arrival he takes the point's exact position and facing. If the night ended he stays where
    // he was stopped.
    if (!nightEnded() && guardActor && destination) {
        guardActor->transform().setPosition(destination->transform().position());
        guardActor->transform().setRotation(destination->transform().rotation());
    }
    setRunning(false);
}

// The hint is not cleared here, so caughtText stays up after a catch.
void GenaWindowEvent::finishCycle() {
    canAttackGuard_ = false;
    isEventActive_ = false;
    setActive(genaAtWindowObject, false);
    setRunning(false);
    _eventRoutine = {};
}

engine::Routine GenaWindowEvent::eventCycle() {
    engine::Random& random = scene().random();
    // The first wait lies outside the loop; later rounds wait at the loop's end with the repeat
    // range.
    co_await interruptibleWait(
        random.range(std::min(firstDelayMin, firstDelayMax), std::max(firstDelayMin, firstDelayMax)));
    for (;;) {
        if (nightEnded()) break;
        isEventActive_ = true;
        _attackSucceeded = false;
        showHint(warningText);
        co_await interruptibleWait(warningDuration);

        if (nightEnded()) break;
        setActive(genaAtWindowObject, true);
        showHint(genaAtWindowText);
        co_await interruptibleWait(guardReactionDelay);

        if (nightEnded()) break;
        co_await moveGuardTo(guardLampPoint);
        // A night that ended during the run stopped him on the way: he never reaches
        // the lamp, so nothing of the exposure happens.
        if (nightEnded()) break;

        // Charged on each arrival, before the hit window opens, so a hit and a miss cost alike.
        if (consumeEnergyWhenLampUsed)
            if (VillageNightManager* m = nightManager.get())
                m->ConsumeRandomEnergyPercent(lampEnergyCostMinPercent, lampEnergyCostMaxPercent);
        // Opened before onGuardExposed, so a listener may already attack.
        canAttackGuard_ = true;
        showHint(attackText);
        onGuardExposed.invoke();

        // Counted here and not through interruptibleWait, because a hit must end the exposure
        // early as well.
        double exposure = 0.0;
        while (!engine::timeReached(exposure, exposedDuration) && !_attackSucceeded && !nightEnded()) {
            exposure += scene().time().deltaTime();
            co_await engine::NextFrame{};
        }
        canAttackGuard_ = false;
        // Asked before the outcome, so a final hit does not win a night that has ended in the
        // meantime.
        if (nightEnded()) break;
        // With attacksRequired at 3, hits 1 and 2 match neither branch and leave the hint from
        // TryAttackGuard showing; the third takes the caught branch and ends the cycle.
        if (!_attackSucceeded) {
            showHint(missedText);
        } else if (successfulAttacks_ >= attacksRequired) {
            showHint(caughtText);
            onAllAttacksCompleted.invoke();
            if (VillageNightManager* m = nightManager.get()) m->WinGame();
            break;
        }
        co_await interruptibleWait(resultMessageDuration);

        setActive(genaAtWindowObject, false);
        co_await moveGuardTo(guardHiddenPoint);
        if (nightEnded()) break;
        onGuardHidden.invoke();
        // The event counts as active until the guard is back in hiding, not just while he can be
        // hit.
        isEventActive_ = false;
        showHint({});
        co_await interruptibleWait(
            random.range(std::min(repeatDelayMin, repeatDelayMax), std::max(repeatDelayMin, repeatDelayMax)));
    }
    // Each break above lands here, so the flags, Gena and the run animation are reset however the
    // cycle ended.
    finishCycle();
}

}  // namespace village
