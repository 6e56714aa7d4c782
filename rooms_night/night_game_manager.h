// The rooms night's clock, energy and room display. The clock runs from 12 to 6 over
// nightDuration scaled seconds; 6 AM loses the night (lose screen, onSixAM, time scale
// 0). Energy drains in steady ticks and pays for the final door's slam and pie; it
// counts as empty at 0.001 or less. The room label follows the teleport sequence's
// RoomChanged notification. Once, when the clock first shows 3 AM, an interstitial is
// asked of InitDeal::instance (skipped when there is none; asked at most once a night).
//
// Nothing here wins the night: the final door's cutscene does. Every reference is
// optional. Costs are percent of maximumEnergy. Tuning outside its range is clamped,
// with one log line each, when the manager wakes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace rooms {

class RoomTeleportSequence;

class NightGameManager : public engine::Component {
  public:
    // Rooms UI
    engine::Ref<RoomTeleportSequence> teleportSequence;  // empty: the first in the scene
    engine::Ref<engine::Text> roomNumberText;
    // Clock
    float nightDuration = 360.f;  // scaled seconds from 12 to 6, >= 1
    engine::Ref<engine::Text> clockText;
    std::string twelveOClockText = "12 PM";
    std::string hourSuffix = "AM";
    engine::Ref<engine::Object> sixAMLoseScreen;
    bool pauseAtSixAM = true;
    engine::CallbackList onSixAM;
    // Energy
    float maximumEnergy = 100.f;   // >= 1
    float startingEnergy = 100.f;  // 0..maximumEnergy
    engine::Ref<engine::Image> energyFillImage;
    engine::Ref<engine::Text> energyPercentText;
    float energyDrainInterval = 5.f;        // s, >= 0.05
    float energyLossPerTickPercent = 0.5f;  // >= 0; 0 switches the drain off
    // Energy Costs, percent 0..100
    float closedDoorMinCostPercent = 7.f;
    float closedDoorMaxCostPercent = 15.f;
    float pieCostPercent = 0.05f;

    float CurrentEnergy() const { return currentEnergy_; }
    bool HasReachedSixAM() const { return hasReachedSixAM_; }
    float NormalizedEnergy() const;
    bool HasEnergy() const { return currentEnergy_ > 0.001f; }
    float NightProgress() const;
    // The hour the clock shows (0 is 12), or -1 before the first refresh.
    int DisplayedHour() const { return _displayedHour; }

    void ConsumeEnergyPercent(float percent);
    // Draws a percent between the two door costs (ends included), spends it and returns it.
    float ConsumeClosedDoorEnergy();
    void ConsumePieEnergy();
    void ResetNight();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void validate();
    void refreshClock(bool force);
    void refreshEnergy();
    void showRoom(int roomNumber);
    void subscribe();
    void unsubscribe();
    void reachSixAM();
    void hideLoseScreen();

    float currentEnergy_ = 0.f;
    bool hasReachedSixAM_ = false;
    // Summed in double so that a night of many small frames ends on the frame that
    // completes nightDuration (a float sum of 1/60 s reaches 6 AM three frames late).
    double _nightElapsed = 0.0;
    float _energyDrainTimer = 0.f;
    int _displayedHour = -1;
    bool _threeAMAdShown = false;
    engine::Ref<RoomTeleportSequence> subscribedTo_;
    std::uint64_t subscription_ = 0;
};

}  // namespace rooms
