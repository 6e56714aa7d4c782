// Small scene-side pieces the village builder binds to the night's callback lists:
// what an editor would have done with an animation or a trigger of its own.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace village {
class GuardHousePatrol;
class HouseRaidChallenge;
class ThirdPersonController;
}  // namespace village

namespace scenes {

// Ends the raid's caught cutscene after it has played for `duration` scaled seconds
// (the raid leaves that to the scene). Begin() is bound to onGuardCaught.
class CaughtCutsceneEnd : public engine::Component {
  public:
    engine::Ref<village::HouseRaidChallenge> raid;
    float duration = 2.5f;  // s
    void Begin();

  private:
    engine::Routine finishLater();
};

// On a house's entry trigger, before its HouseRaidTrigger: when the hero walks in and no
// raid is running, points the one raid at this house's room (mini-game room, guard and
// his patrol, the pie and its poses), so each house is raided in its own room.
class HouseRoomSelector : public engine::Component {
  public:
    engine::Ref<village::HouseRaidChallenge> raid;
    engine::Ref<engine::Object> interior, guard, pie, pieStart, pieEnd;
    engine::Ref<village::GuardHousePatrol> patrol;
    void onTriggerEnter(engine::Collider& other) override;
};

// Puts Gena's village model beside the hero when she appears (bound to onGenaAppeared),
// a few metres to his side and ahead, facing him.
class GenaBesideHero : public engine::Component {
  public:
    engine::Ref<engine::Object> gena;
    engine::Ref<village::ThirdPersonController> hero;
    void Place();
};

}  // namespace scenes
