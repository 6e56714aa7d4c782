// The village night's way to win. At random intervals Gena shows at a house window; a
// little later the guard runs from his hiding point to the lamp, where he can be hit
// once (TryAttackGuard) for exposedDuration seconds. Each trip to the lamp spends a
// random share of the hero's energy. attacksRequired hits over separate appearances
// catch him and win the night (VillageNightManager::WinGame).
//
// The cycle is one routine begun at start; it ends only with the night or the catch,
// and every wait and move inside it gives up as soon as the night has ended: after the
// night's end nothing of the event happens (a guard stopped on his way to the lamp is
// never exposed, and no callback runs). A wait of n seconds ends on the frame that
// completes it. Disabling the component hides Gena and stops the guard's run animation
// but leaves the routine; deactivating or destroying the object ends it. Every
// reference is optional (no night manager: the night never ends and no energy is
// spent). Times are scaled seconds.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace village {

class ThirdPersonController;
class VillageNightManager;

class GenaWindowEvent : public engine::Component {
  public:
    engine::Ref<VillageNightManager> nightManager;  // VillageNightManager::Instance() when empty
    engine::Ref<engine::Object> genaAtWindowObject;
    engine::Ref<engine::Object> guardActor;
    engine::Ref<engine::Object> guardHiddenPoint;
    engine::Ref<engine::Object> guardLampPoint;
    engine::Ref<engine::Animator> guardAnimator;
    std::string runningParameter = "IsRunning";          // bool, true while the guard moves
    float guardMoveSpeed = 2.5f;                         // m/s, >= 0.1
    float guardRotationSpeed = 540.f;                    // degrees/s, >= 0; 0 disables turning
    float firstDelayMin = 15.f, firstDelayMax = 25.f;    // s, >= 0
    float repeatDelayMin = 30.f, repeatDelayMax = 50.f;  // s, >= 1
    float warningDuration = 4.f;                         // s, >= 0
    float guardReactionDelay = 3.f;                      // s, >= 0
    float exposedDuration = 9.f;                         // s, >= 0.1
    float resultMessageDuration = 1.5f;                  // s, >= 0
    bool consumeEnergyWhenLampUsed = true;
    float lampEnergyCostMinPercent = 7.f, lampEnergyCostMaxPercent = 15.f;  // each 0..100
    engine::Ref<engine::Object> hintRoot;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Text> attackCounterText;
    std::string warningText = "Слышны шаги Гены...";
    std::string genaAtWindowText = "ГЕНА У ОКНА!";
    std::string attackText = "ОХРАННИК ВЫШЕЛ! АТАКУЙ!";
    std::string missedText = "Охранник снова спрятался";
    int attacksRequired = 3;  // >= 1
    engine::CallbackList onGuardExposed;
    engine::CallbackList onSuccessfulAttack;
    engine::CallbackList onGuardHidden;
    engine::CallbackList onAllAttacksCompleted;

    // The hints of a hit ("Удар нанесён: 2/3") and of the catch. Fixed texts of the event;
    // fields so that a scene can show them in the player's language.
    std::string hitTextPrefix = "Удар нанесён: ";
    std::string caughtText = "ОХРАННИК ПОЙМАН!";

    bool CanAttackGuard() const { return canAttackGuard_; }
    bool IsEventActive() const { return isEventActive_; }
    int SuccessfulAttacks() const { return successfulAttacks_; }

    // One hit on the guard at the lamp. Refused (false, nothing changes) unless he is
    // attackable now, this appearance has not been hit and the night is still running.
    // attacker may be null; when given, its attack plays.
    bool TryAttackGuard(ThirdPersonController* attacker);

    void awake() override;
    void start() override;
    void onDisable() override;

  private:
    void validate();
    bool nightEnded() const;
    void setRunning(bool running);
    void showHint(const std::string& text);
    void writeCounter();
    void finishCycle();
    engine::Routine eventCycle();
    engine::Routine interruptibleWait(float seconds);
    engine::Routine moveGuardTo(engine::Ref<engine::Object> destination);

    bool canAttackGuard_ = false;
    bool isEventActive_ = false;
    int successfulAttacks_ = 0;
    engine::RoutineHandle _eventRoutine;
    bool _attackSucceeded = false;
    int _runningParameterHash = 0;
    bool _hasRunningParameter = false;
};

}  // namespace village
