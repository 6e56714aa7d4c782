/*
 * Runs one night from a single elapsed-time total that drives both the clock text and the six
 * o'clock loss. Each update advances time, refreshes the clock, checks for the end and only then
 * drains energy. Spending, by the drain or by outside callers, goes through ConsumeEnergyPercent,
 * which updates the display and reports an empty reserve. hasEnded_ stops these steps, so the
 * first ending stands until ResetNight clears it. awake must run first, because it bounds the
 * divisors and fills the reserve.
 */
#include "village_night/village_night_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "meta/init_deal.h"
#include "village_night/tuning_range.h"

namespace village {

thread_local engine::Ref<VillageNightManager> VillageNightManager::instance_;

namespace {
void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}
}  // namespace

void VillageNightManager::validate() {
    clampTuning(object(), nightDuration, 1.f, kNoUpperBound, "nightDuration");
    // Bounded before startingEnergy, which uses it as its upper limit: with a maximum of 0 and a
    // start of 150, both become 1.
    clampTuning(object(), maximumEnergy, 1.f, kNoUpperBound, "maximumEnergy");
    clampTuning(object(), startingEnergy, 0.f, maximumEnergy, "startingEnergy");
    clampTuning(object(), energyDrainInterval, 0.05f, kNoUpperBound, "energyDrainInterval");
    clampTuning(object(), energyLossPerTickPercent, 0.f, kNoUpperBound, "energyLossPerTickPercent");
}

void VillageNightManager::awake() {
    instance_ = this;
    validate();
    currentEnergy_ = std::clamp(startingEnergy, 0.f, maximumEnergy);
    setActive(loseScreen, false);
    setActive(winScreen, false);
    refreshEnergyDisplay();
    refreshClock(true);
}

void VillageNightManager::onDestroy() {
    // A manager that woke later has replaced instance_, so destroying an older one must leave it
    // alone.
    if (instance_ == this) instance_.reset();
}

float VillageNightManager::NightProgress() const {
    return static_cast<float>(std::clamp(_elapsed / nightDuration, 0.0, 1.0));
}

float VillageNightManager::NormalizedEnergy() const {
    return std::clamp(currentEnergy_ / maximumEnergy, 0.f, 1.f);
}

void VillageNightManager::update() {
    if (hasEnded_) return;
    const float dt = scene().time().deltaTime();
    _elapsed += dt;
    refreshClock(false);
    if (_elapsed >= nightDuration) {
        loseAtSixAM();
        return;
    }
    runEnergyDrain(dt);
}

void VillageNightManager::runEnergyDrain(float dt) {
    if (!HasEnergy() || energyLossPerTickPercent <= 0.f) return;
    _energyDrainTimer += dt;
    // A long frame can owe several ticks: with a 5 s interval, 12 s on the timer spends twice and
    // carries 2 s over.
    while (_energyDrainTimer >= energyDrainInterval) {
        _energyDrainTimer -= energyDrainInterval;
        ConsumeEnergyPercent(energyLossPerTickPercent);
        if (!HasEnergy()) break;
    }
}

void VillageNightManager::ConsumeEnergyPercent(float percent) {
    if (!(percent > 0.f) || !HasEnergy() || hasEnded_) return;
    currentEnergy_ = std::max(0.f, currentEnergy_ - maximumEnergy * percent / 100.f);
    refreshEnergyDisplay();
    checkEmpty();
}

float VillageNightManager::ConsumeRandomEnergyPercent(float minPercent, float maxPercent) {
    // Swapped or negative bounds are accepted: 8 and -3 draw from 0 to 8, and two negative bounds
    // draw 0, which spends nothing.
    const float lo = std::max(std::min(minPercent, maxPercent), 0.f);
    const float hi = std::max(std::max(minPercent, maxPercent), lo);
    const float percent = scene().random().range(lo, hi);
    ConsumeEnergyPercent(percent);
    return percent;
}

void VillageNightManager::RestoreEnergyPercent(float percent) {
    if (!(percent > 0.f) || hasEnded_) return;
    currentEnergy_ = std::min(maximumEnergy, currentEnergy_ + maximumEnergy * percent / 100.f);
    // A restore too small to pass kEmptyEnergy does not rearm the event.
    if (currentEnergy_ > kEmptyEnergy) _energyEmptyEventSent = false;
    refreshEnergyDisplay();
}

void VillageNightManager::checkEmpty() {
    if (HasEnergy() || _energyEmptyEventSent) return;
    // Set before the callbacks run, so one that restores energy can clear it and the next emptying
    // is reported again.
    _energyEmptyEventSent = true;
    onEnergyEmpty.invoke();
}

void VillageNightManager::refreshClock(bool force) {
    const double progress = std::clamp(_elapsed / nightDuration, 0.0, 1.0);
    // Six equal hours: 180 s of a 360 s night is progress 0.5, hour 3. Clamping keeps a late last
    // frame at hour 6.
    const int hour = std::min(6, static_cast<int>(std::floor(progress * 6.0)));
    if (!force && hour == _displayedHour) return;
    _displayedHour = hour;
    if (hour == 3 && !_threeAMAdShown) {
        // Set even without an InitDeal: at most one request per night.
        _threeAMAdShown = true;
        if (meta::InitDeal* ads = meta::InitDeal::instance.get()) ads->ShowInterAds();
    }
    if (engine::Text* t = clockText.get())
        t->text = hour == 0 ? twelveOClockText : std::to_string(hour) + " " + hourSuffix;
}

void VillageNightManager::refreshEnergyDisplay() {
    // Percent from the ratio in double, so that whole energies show their exact percent
    // (70 of 100 is 70%, not the 71% a float ratio's rounding would give).
    const double ratio = std::clamp(static_cast<double>(currentEnergy_) / maximumEnergy, 0.0, 1.0);
    if (engine::Image* fill = energyFillImage.get()) fill->setFillAmount(static_cast<float>(ratio));
    // Rounding up keeps a small remainder visible: 0.2 of 100 shows 1%, while 99.5 still shows
    // 100%.
    if (engine::Text* t = energyPercentText.get())
        t->text = std::to_string(static_cast<int>(std::ceil(ratio * 100.0))) + "%";
}

void VillageNightManager::loseAtSixAM() {
    if (hasEnded_) return;
    // Set before the callbacks, so a WinGame call from onSixAM is ignored.
    hasEnded_ = true;
    hasWon_ = false;
    _elapsed = nightDuration;
    refreshClock(true);
    setActive(loseScreen, true);
    onSixAM.invoke();
    if (pauseOnFinish) scene().time().setTimeScale(0.f);
}

void VillageNightManager::WinGame() {
    if (hasEnded_) return;
    hasEnded_ = true;
    hasWon_ = true;
    setActive(winScreen, true);
    onWin.invoke();
    if (pauseOnFinish) scene().time().setTimeScale(0.f);
}

void VillageNightManager::ResetNight() {
    hasEnded_ = false;
    hasWon_ = false;
    _elapsed = 0.0;
    _energyDrainTimer = 0.f;
    _displayedHour = -1;
    _threeAMAdShown = false;
    _energyEmptyEventSent = false;
    currentEnergy_ = std::clamp(startingEnergy, 0.f, maximumEnergy);
    scene().time().setTimeScale(1.f);
    setActive(loseScreen, false);
    setActive(winScreen, false);
    // Both displays read the values reset above, so they are refreshed last.
    refreshEnergyDisplay();
    refreshClock(true);
}

}  // namespace village
