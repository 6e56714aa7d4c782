/*
 * Advances the night clock and drains energy in update, pushing changes into the text, fill and
 * lose-screen objects. awake sets the state and first display, start renews the room subscription
 * once the scene is complete, and onDisable drops it. The drain ticks, the door cost and the pie
 * cost all spend through ConsumeEnergyPercent. Reaching the end latches hasReachedSixAM_, which
 * halts update until ResetNight clears it.
 */
#include "rooms_night/night_game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "meta/init_deal.h"
#include "rooms_night/field_range.h"
#include "rooms_night/room_teleport_sequence.h"

namespace rooms {

namespace {
constexpr const char* kName = "NightGameManager";
}

void NightGameManager::validate() {
    engine::Object& o = object();
    atLeast(o, kName, "nightDuration", nightDuration, 1.f);
    atLeast(o, kName, "maximumEnergy", maximumEnergy, 1.f);
    // maximumEnergy has to be corrected first, as it is the upper bound here. Its floor of 1 also
    // keeps the division in NormalizedEnergy defined.
    inRange(o, kName, "startingEnergy", startingEnergy, 0.f, maximumEnergy);
    atLeast(o, kName, "energyDrainInterval", energyDrainInterval, 0.05f);
    atLeast(o, kName, "energyLossPerTickPercent", energyLossPerTickPercent, 0.f);
    inRange(o, kName, "closedDoorMinCostPercent", closedDoorMinCostPercent, 0.f, 100.f);
    inRange(o, kName, "closedDoorMaxCostPercent", closedDoorMaxCostPercent, 0.f, 100.f);
    inRange(o, kName, "pieCostPercent", pieCostPercent, 0.f, 100.f);
}

void NightGameManager::awake() {
    validate();
    currentEnergy_ = std::clamp(startingEnergy, 0.f, maximumEnergy);
    if (!teleportSequence) teleportSequence = scene().findFirst<RoomTeleportSequence>();
    hideLoseScreen();
    refreshEnergy();
    const RoomTeleportSequence* sequence = teleportSequence.get();
    showRoom(sequence ? sequence->CurrentRoomNumber() : 1);
    refreshClock(true);
}

void NightGameManager::onEnable() {
    subscribe();
}

void NightGameManager::start() {
    // Every component of the scene now exists: subscribe exactly once, show the room.
    unsubscribe();
    subscribe();
    if (const RoomTeleportSequence* sequence = teleportSequence.get())
        showRoom(sequence->CurrentRoomNumber());
}

void NightGameManager::onDisable() {
    unsubscribe();
}

void NightGameManager::subscribe() {
    RoomTeleportSequence* sequence = teleportSequence.get();
    // Tokens are never 0, so a nonzero one means already subscribed and a repeated call adds no
    // second entry.
    if (!sequence || subscription_ != 0) return;
    // A send works on a copy and can still call an entry removed during it, so the callback
    // reaches the manager through a Ref that it checks each time.
    const engine::Ref<NightGameManager> self(this);
    subscription_ = sequence->RoomChanged.subscribe([self](int roomNumber) {
        if (NightGameManager* m = self.get()) m->showRoom(roomNumber);
    });
    // Remembered separately so that unsubscribe returns the token to the sequence that issued it,
    // even if teleportSequence has been reassigned since.
    subscribedTo_ = sequence;
}

void NightGameManager::unsubscribe() {
    if (RoomTeleportSequence* sequence = subscribedTo_.get())
        sequence->RoomChanged.unsubscribe(subscription_);
    subscription_ = 0;
    subscribedTo_.reset();
}

void NightGameManager::showRoom(int roomNumber) {
    if (engine::Text* t = roomNumberText.get()) t->text = std::to_string(roomNumber);
}

float NightGameManager::NormalizedEnergy() const {
    return engine::clamp01(currentEnergy_ / maximumEnergy);
}

float NightGameManager::NightProgress() const {
    return engine::clamp01(static_cast<float>(_nightElapsed / nightDuration));
}

void NightGameManager::update() {
    if (hasReachedSixAM_) return;
    const float dt = scene().time().deltaTime();
    _nightElapsed += dt;
    refreshClock(false);
    if (_nightElapsed >= nightDuration) {
        reachSixAM();
        return;
    }
    // The timer stands still while energy is empty or the drain is off, so no ticks pile up to be
    // charged later.
    if (!HasEnergy() || energyLossPerTickPercent <= 0.f) return;
    _energyDrainTimer += dt;
    // A long frame pays for every interval it covers: with an interval of 5, a timer at 4 and a 7
    // s frame give 11, so two ticks are spent and 1 s carries over.
    while (_energyDrainTimer >= energyDrainInterval) {
        _energyDrainTimer -= energyDrainInterval;
        ConsumeEnergyPercent(energyLossPerTickPercent);
    }
}

void NightGameManager::refreshClock(bool force) {
    // With nightDuration 360 each hour lasts 60 s: at 185 s progress is about 0.514, times 6 is
    // 3.08, so hour 3. The text is rewritten only when the hour changes or force is set.
    const int hour = std::min(6, static_cast<int>(std::floor(NightProgress() * 6.f)));
    if (!force && hour == _displayedHour) return;
    _displayedHour = hour;
    if (hour == 3 && !_threeAMAdShown) {
        _threeAMAdShown = true;
        if (meta::InitDeal* ads = meta::InitDeal::instance.get()) ads->ShowInterAds();
    }
    if (engine::Text* t = clockText.get())
        t->text = hour == 0 ? twelveOClockText : std::to_string(hour) + " " + hourSuffix;
}

void NightGameManager::refreshEnergy() {
    const float fraction = NormalizedEnergy();
    if (engine::Image* fill = energyFillImage.get()) fill->setFillAmount(fraction);
    // Rounded up, so a small remainder such as 0.4 percent reads as 1% and not as 0%.
    if (engine::Text* t = energyPercentText.get())
        t->text = std::to_string(static_cast<int>(std::ceil(fraction * 100.f))) + "%";
}

void NightGameManager::ConsumeEnergyPercent(float percent) {
    if (percent <= 0.f || !HasEnergy()) return;
    // A cost of 5 with a maximum of 200 removes 10, however much is left, and the result stops at
    // 0.
    currentEnergy_ = std::max(0.f, currentEnergy_ - maximumEnergy * percent / 100.f);
    refreshEnergy();
}

float NightGameManager::ConsumeClosedDoorEnergy() {
    // The two costs may be set in either order, so they are sorted before the draw.
    const float lo = std::min(closedDoorMinCostPercent, closedDoorMaxCostPercent);
    const float hi = std::max(closedDoorMinCostPercent, closedDoorMaxCostPercent);
    const float percent = scene().random().range(lo, hi);
    ConsumeEnergyPercent(percent);
    // This is the drawn percent, even when less energy than that was left to spend.
    return percent;
}

void NightGameManager::ConsumePieEnergy() {
    ConsumeEnergyPercent(pieCostPercent);
}

void NightGameManager::reachSixAM() {
    if (hasReachedSixAM_) return;
    // Latched before onSixAM is invoked, so its listeners already read HasReachedSixAM as true.
    hasReachedSixAM_ = true;
    _nightElapsed = nightDuration;
    refreshClock(true);
    if (engine::Object* lose = sixAMLoseScreen.get()) lose->setActive(true);
    onSixAM.invoke();
    if (pauseAtSixAM) scene().time().setTimeScale(0.f);
}

void NightGameManager::hideLoseScreen() {
    engine::Object* lose = sixAMLoseScreen.get();
    // The lose screen may be the manager's own object, and hiding that would switch the manager
    // off with it.
    if (lose && lose != &object()) lose->setActive(false);
}

void NightGameManager::ResetNight() {
    hasReachedSixAM_ = false;
    _nightElapsed = 0.0;
    _energyDrainTimer = 0.f;
    _displayedHour = -1;
    _threeAMAdShown = false;
    currentEnergy_ = std::clamp(startingEnergy, 0.f, maximumEnergy);
    // Undoes the pause from reachSixAM; with pauseAtSixAM off the time scale is left to whoever
    // set it.
    if (pauseAtSixAM) scene().time().setTimeScale(1.f);
    hideLoseScreen();
    refreshEnergy();
    refreshClock(true);
}

}  // namespace rooms
