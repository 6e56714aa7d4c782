// The house raid: one component serves every house of the village. When the hero walks
// into a house (HouseRaidTrigger), TryStartRaid spends a little energy and decides by
// chance whether the guard is at home: likelier the lower the hero's energy at entry,
// and likelier still while Gena is present. An empty house plays a short cutscene; a
// guard at home starts a tapping mini-game (RegisterTap) against a time limit while the
// bar drains. A full bar catches him (the scene ends that cutscene with
// FinishGuardCaughtCutscene); running out of time sends him to the basement and plays
// the escape cutscene. Every outcome puts the hero back at a random return point with
// his controls unlocked and the gameplay camera and UI as they were.
//
// Every reference is optional: no night manager means full energy and no cost, no
// patrol sends the guard straight to the basement step, no return points leave the hero
// where he is. The end of the night does not interrupt a running raid. Times are scaled
// seconds; tuning is checked against its range when the component wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace village {

class GenaPresenceEvent;
class GuardHousePatrol;
class ThirdPersonController;
class VillageNightManager;

enum class RaidState {
    None = 0,
    EmptyHouseCutscene = 1,
    Tapping = 2,
    GuardGoingToBasement = 3,
    GuardEscapeCutscene = 4,
    GuardCaughtCutscene = 5
};

class HouseRaidChallenge : public engine::Component {
  public:
    engine::Ref<VillageNightManager> nightManager;  // VillageNightManager::Instance() when empty
    engine::Ref<GenaPresenceEvent> genaEvent;       // first in the scene when empty
    engine::Ref<engine::Object> gameplayCameraObject;
    engine::Ref<engine::Object> gameplayUIObject;
    float visitEnergyCostMinPercent = 3.f, visitEnergyCostMaxPercent = 7.f;  // each 0..100
    float chanceAtFullEnergy = 0.1f;                                         // 0..1
    float lowEnergyPoint = 0.1f;     // normalized energy, 0.001..0.999
    float chanceAtLowEnergy = 0.5f;  // 0..1
    float chanceAtZeroEnergy = 1.f;  // 0..1
    engine::Ref<engine::Object> emptyHouseCutsceneObject;
    float emptyHouseCutsceneDuration = 4.f;  // s, >= 0.1
    engine::Ref<engine::Object> tapMiniGameObject;
    engine::Ref<engine::Object> tapInputUIObject;
    engine::Ref<engine::Object> tapProgressBarObject;
    engine::Ref<engine::Object> guardAtHomeModel;
    engine::Ref<GuardHousePatrol> guardPatrol;
    engine::Ref<engine::Image> tapProgressFill;
    float tapTimeLimit = 6.f;            // s, >= 0.1
    int tapsRequiredAtFullEnergy = 30;   // >= 1
    int tapsRequiredAtZeroEnergy = 12;   // >= 1
    float decreaseAtFullEnergy = 0.12f;  // progress per s, >= 0
    float decreaseAtZeroEnergy = 0.03f;  // progress per s, >= 0
    engine::Ref<engine::Object> pieObject;
    engine::Ref<engine::Object> piePositionAtZero;
    engine::Ref<engine::Object> piePositionAtFull;
    bool copyPieRotation = true;
    engine::Ref<engine::AudioSource> tapAudioSource;  // the one on this object when empty
    std::string firstTapSound;                        // clip name
    float firstTapSoundVolume = 1.f;                  // 0..1
    float basementSitHoldDuration = 1.f;              // s, >= 0; 0 skips the hold
    engine::Ref<engine::Object> guardEscapeCutsceneObject;
    float guardEscapeCutsceneDuration = 3.f;  // s, >= 0.1
    engine::Ref<engine::Object> guardCaughtCutsceneObject;
    std::vector<engine::Ref<engine::Object>> randomReturnPoints;
    bool copyReturnPointRotation = true;
    engine::CallbackList onEmptyHouse;
    engine::CallbackList onGuardEncountered;
    engine::CallbackList onGuardEscaped;
    engine::CallbackList onGuardCaught;

    bool IsActive() const { return isActive_; }
    bool GuardWasEncountered() const { return guardWasEncountered_; }
    float CurrentEncounterChance() const { return currentEncounterChance_; }
    int CurrentRequiredTapCount() const { return currentRequiredTapCount_; }
    float TapProgress() const { return _tapProgress; }
    float RemainingTapTime() const { return _remainingTapTime; }
    RaidState State() const { return _state; }
    int LastReturnPointIndex() const { return _lastReturnPointIndex; }
    // The guard-at-home chance at a normalized energy, before Gena's factor.
    float EncounterCurve(float normalizedEnergy) const;

    // Refused (false, nothing spent) while a raid runs, without a hero, with the hero
    // fallen or vomiting, while something else holds his controls (the toilet: one
    // challenge at a time), or once the night has ended.
    bool TryStartRaid(ThirdPersonController* playerController);
    void RegisterTap();
    void FinishEmptyHouseCutscene();
    void FinishGuardEscapeCutscene();
    void FinishGuardCaughtCutscene();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    using Step = void (HouseRaidChallenge::*)();
    void validate();
    void startEmptyHouseCutscene();
    void startTapMiniGame();
    void catchGuard();
    void startGuardEscape();
    void onBasementReached();
    void startEscapeCutscene();
    void returnHero();
    void moveHeroToReturnPoint();
    void refreshTapUI();
    void startAutoFinish(float duration, Step finish);
    engine::Routine autoFinish(float duration, Step finish);

    bool isActive_ = false;
    bool guardWasEncountered_ = false;
    float currentEncounterChance_ = 0.f;
    int currentRequiredTapCount_ = 0;

    engine::Ref<ThirdPersonController> _playerController;
    engine::Ref<engine::Object> _playerTransform;
    RaidState _state = RaidState::None;
    engine::RoutineHandle _sequenceRoutine;
    float _entryEnergy = 1.f;
    float _tapProgress = 0.f;
    float _remainingTapTime = 0.f;
    float _currentProgressDecrease = 0.f;
    bool _firstTapSoundPlayed = false;
    bool _gameplayCameraWasActive = false;
    bool _gameplayUIWasActive = false;
    int _lastReturnPointIndex = -1;
};

}  // namespace village
