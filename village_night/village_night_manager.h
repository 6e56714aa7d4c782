// The one manager of the village night: the clock from 12 AM to 6 AM over
// nightDuration scaled seconds, the hero's energy reserve and its steady drain, and
// the end of the night. Only WinGame wins (the window guard event calls it on its last
// hit); reaching 6 AM loses. The 3 AM interstitial is asked of meta::InitDeal once a
// night (none without an InitDeal in the scene).
//
// Energy counts as empty at 0.001 or less; costs are percent of maximumEnergy. Once
// the night has ended the clock and drain stop and spending or restoring is ignored.
// Every reference is optional. Tuning is checked against its range when the component
// wakes: set it in the scene builder, before the build ends. Times are scaled seconds.
#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace village {

class VillageNightManager : public engine::Component {
  public:
    static constexpr float kEmptyEnergy = 0.001f;

    // The scene's manager, or nullptr.
    static VillageNightManager* Instance() { return instance_.get(); }

    float nightDuration = 360.f;  // s from 12 AM to 6 AM, >= 1
    engine::Ref<engine::Text> clockText;
    std::string twelveOClockText = "12 AM";
    std::string hourSuffix = "AM";
    float maximumEnergy = 100.f;   // >= 1
    float startingEnergy = 100.f;  // 0..maximumEnergy
    engine::Ref<engine::Image> energyFillImage;
    engine::Ref<engine::Text> energyPercentText;
    float energyDrainInterval = 5.f;        // s between drain ticks, >= 0.05
    float energyLossPerTickPercent = 0.5f;  // percent of maximumEnergy, >= 0; 0 stops the drain
    engine::CallbackList onEnergyEmpty;     // once each time the reserve reaches empty
    engine::Ref<engine::Object> loseScreen;
    engine::Ref<engine::Object> winScreen;
    bool pauseOnFinish = true;  // time scale 0 when the night ends
    engine::CallbackList onSixAM;
    engine::CallbackList onWin;

    bool HasEnded() const { return hasEnded_; }
    // The hour the clock shows (0 is 12), or -1 before the first refresh.
    int DisplayedHour() const { return _displayedHour; }
    bool HasWon() const { return hasWon_; }
    float CurrentEnergy() const { return currentEnergy_; }
    float NightProgress() const;
    float NormalizedEnergy() const;
    bool HasEnergy() const { return currentEnergy_ > kEmptyEnergy; }

    void ConsumeEnergyPercent(float percent);
    // Draws a percent in the ordered bounds (the lower raised to 0), spends it and returns
    // it, also when the spend itself was ignored.
    float ConsumeRandomEnergyPercent(float minPercent, float maxPercent);
    void RestoreEnergyPercent(float percent);
    void WinGame();
    // Back to a running night at 12 AM with the starting energy and time scale 1.
    void ResetNight();

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void validate();
    void runEnergyDrain(float dt);
    void checkEmpty();
    void refreshClock(bool force);
    void refreshEnergyDisplay();
    void loseAtSixAM();

    static thread_local engine::Ref<VillageNightManager> instance_;

    bool hasEnded_ = false;
    bool hasWon_ = false;
    float currentEnergy_ = 0.f;
    // Accumulated in double so that a night of many small frames ends on the frame that
    // completes nightDuration (a float sum of 1/60 s drifts by a good part of a frame).
    double _elapsed = 0.0;
    float _energyDrainTimer = 0.f;
    int _displayedHour = -1;
    bool _threeAMAdShown = false;
    bool _energyEmptyEventSent = false;
};

}  // namespace village
