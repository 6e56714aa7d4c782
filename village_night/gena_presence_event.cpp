/*
 * Steps a wait, show and hide cycle frame by frame and keeps the model, panel, text and callbacks
 * in line with one presence flag. Zone calls touch only a counter and a restart request, which the
 * routine reads on its next pass. The cycle, the force calls and disabling change the flag through
 * setVisible alone, so a change made by one of them is not announced again by another.
 */
#include "village_night/gena_presence_event.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "village_night/tuning_range.h"
#include "village_night/village_night_manager.h"

namespace village {

namespace {
void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}
}  // namespace

void GenaPresenceEvent::validate() {
    const engine::Object& o = object();
    clampTuning(o, firstDelayMin, 0.f, kNoUpperBound, "firstDelayMin");
    clampTuning(o, firstDelayMax, 0.f, kNoUpperBound, "firstDelayMax");
    clampTuning(o, repeatDelayMin, 0.f, kNoUpperBound, "repeatDelayMin");
    clampTuning(o, repeatDelayMax, 0.f, kNoUpperBound, "repeatDelayMax");
    clampTuning(o, visibleDurationMin, 0.1f, kNoUpperBound, "visibleDurationMin");
    clampTuning(o, visibleDurationMax, 0.1f, kNoUpperBound, "visibleDurationMax");
    clampTuning(o, encounterChanceMultiplier, 1.f, kNoUpperBound, "encounterChanceMultiplier");
}

void GenaPresenceEvent::awake() {
    validate();
    if (!nightManager) nightManager = VillageNightManager::Instance();
    setObjects(false);
}

void GenaPresenceEvent::start() {
    _eventRoutine = startRoutine(appearanceCycle());
}

void GenaPresenceEvent::onDisable() {
    // If the cycle is in its visible wait, its own later hide finds the flag already down and runs
    // no second callback.
    setVisible(false);
    _zonesHoldingPlayer = 0;
    _resetWaitingTimer = false;
}

float GenaPresenceEvent::EncounterChanceMultiplier() const {
    // validate runs only in awake, so the floor of 1 is applied again for a value written later.
    return isGenaPresent_ ? std::max(1.f, encounterChanceMultiplier) : 1.f;
}

bool GenaPresenceEvent::nightEnded() const {
    const VillageNightManager* m = nightManager.get();
    return m && m->HasEnded();
}

void GenaPresenceEvent::SetPlayerInsideNoSpawnZone(bool inside) {
    if (!inside) {
        if (_zonesHoldingPlayer > 0) --_zonesHoldingPlayer;
        return;
    }
    // The increment stands first so that an entry is counted whatever the other tests say. Only
    // the step from 0 to 1 asks for a restart; entering a second, overlapping zone does not.
    if (++_zonesHoldingPlayer == 1 && resetTimerInsideNoSpawnZone && !isGenaPresent_) _resetWaitingTimer = true;
}

void GenaPresenceEvent::ForceShowGena() {
    if (IsPlayerInsideNoSpawnZone() || nightEnded()) return;
    setVisible(true);
}

void GenaPresenceEvent::ForceHideGena() {
    setVisible(false);
}

void GenaPresenceEvent::setObjects(bool visible) {
    setActive(genaModel, visible);
    setActive(notificationRoot, visible);
}

void GenaPresenceEvent::setVisible(bool visible) {
    // A repeated call still puts the objects into the right state but leaves the text and the
    // callbacks alone.
    if (isGenaPresent_ == visible) {
        setObjects(visible);
        return;
    }
    // Set before the callbacks run, so a listener that asks IsGenaPresent or the multiplier gets
    // the new state.
    isGenaPresent_ = visible;
    setObjects(visible);
    if (engine::Text* t = notificationText.get()) t->text = visible ? genaAppearedText : std::string();
    (visible ? onGenaAppeared : onGenaDisappeared).invoke();
}

engine::Routine GenaPresenceEvent::appearanceCycle() {
    engine::Random& random = scene().random();
    bool firstPass = true;
    for (;;) {
        const float lo = firstPass ? firstDelayMin : repeatDelayMin;
        const float hi = firstPass ? firstDelayMax : repeatDelayMax;
        firstPass = false;
        if (nightEnded()) break;
        // The bounds are sorted at the draw, so a pair entered as 35 and 20 still gives 20 to 35
        // s.
        float delay = random.range(std::min(lo, hi), std::max(lo, hi));
        float elapsed = 0.f;
        while (elapsed < delay && !nightEnded()) {
            if (_resetWaitingTimer) {
                _resetWaitingTimer = false;
                elapsed = 0.f;
                // A restart draws from the repeat range even during the first wait: 25 to 45 s by
                // default, not 20 to 35.
                delay = random.range(std::min(repeatDelayMin, repeatDelayMax),
                                     std::max(repeatDelayMin, repeatDelayMax));
            }
            if (!IsPlayerInsideNoSpawnZone()) elapsed += scene().time().deltaTime();
            co_await engine::NextFrame{};
        }
        // A delay that has run out is held by the loop below until the hero is out of the zones.
        if (nightEnded()) break;
        while (IsPlayerInsideNoSpawnZone() && !nightEnded()) co_await engine::NextFrame{};
        if (nightEnded()) break;
        setVisible(true);
        const float visibleFor = random.range(std::min(visibleDurationMin, visibleDurationMax),
                                              std::max(visibleDurationMin, visibleDurationMax));
        float shown = 0.f;
        while (shown < visibleFor && !nightEnded()) {
            shown += scene().time().deltaTime();
            co_await engine::NextFrame{};
        }
        setVisible(false);
    }
    // Also hides Gena if ForceShowGena brought her out during a wait that the night's end cut
    // short.
    setVisible(false);
    _eventRoutine = {};
}

}  // namespace village
