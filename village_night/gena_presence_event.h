// Gena walking the village: at random times she appears for a random while (her model
// and a notification panel shown), and while she is present a house raid is likelier
// to meet the guard (EncounterChanceMultiplier). While the hero stands in a safe zone
// (GenaNoSpawnZone) the wait does not run and she does not appear; entering one can
// restart the wait with a fresh repeat delay.
//
// The cycle is one routine begun at start that runs until the night ends; every wait
// is frame by frame on scaled time. Disabling the component hides her and clears the
// zones it counted but leaves the routine; deactivating or destroying the object ends it.
// Every reference is optional (no night manager: the cycle runs for ever).
#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace village {

class VillageNightManager;

class GenaPresenceEvent : public engine::Component {
  public:
    engine::Ref<VillageNightManager> nightManager;  // VillageNightManager::Instance() when empty
    engine::Ref<engine::Object> genaModel;
    engine::Ref<engine::Object> notificationRoot;
    engine::Ref<engine::Text> notificationText;
    // Her own text: the window event's "ГЕНА У ОКНА!" is another event, and both may show at once.
    std::string genaAppearedText = "ГЕНА РЯДОМ!";
    float firstDelayMin = 20.f, firstDelayMax = 35.f;            // s, >= 0
    float repeatDelayMin = 25.f, repeatDelayMax = 45.f;          // s, >= 0
    float visibleDurationMin = 10.f, visibleDurationMax = 16.f;  // s, >= 0.1
    bool resetTimerInsideNoSpawnZone = true;
    float encounterChanceMultiplier = 1.5f;  // >= 1
    engine::CallbackList onGenaAppeared;
    engine::CallbackList onGenaDisappeared;

    bool IsGenaPresent() const { return isGenaPresent_; }
    // Inside any zone: zones may overlap, and leaving one of two still leaves him inside.
    bool IsPlayerInsideNoSpawnZone() const { return _zonesHoldingPlayer > 0; }
    // The factor on a raid's guard chance now: the multiplier (at least 1) while she is
    // present, else 1.
    float EncounterChanceMultiplier() const;

    // One zone's news: the hero entered it (true) or left it (false). The event counts
    // the zones he is in; a call for a zone he did not enter must not be made (a false
    // with none counted is ignored). The first entry (with resetTimerInsideNoSpawnZone,
    // while she is away) asks the cycle to restart its wait.
    void SetPlayerInsideNoSpawnZone(bool inside);
    // Shows her now unless the hero is in a safe zone or the night has ended; the cycle's
    // timers are not touched.
    void ForceShowGena();
    void ForceHideGena();

    void awake() override;
    void start() override;
    void onDisable() override;

  private:
    void validate();
    bool nightEnded() const;
    void setVisible(bool visible);
    void setObjects(bool visible);
    engine::Routine appearanceCycle();

    bool isGenaPresent_ = false;
    int _zonesHoldingPlayer = 0;
    engine::RoutineHandle _eventRoutine;
    bool _resetWaitingTimer = false;
};

}  // namespace village
