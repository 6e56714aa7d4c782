// The village's people as their models show them (assets/models, tools/art): the hero
// (hero.glb, in the outfit of the stored skin), the lamp guard and the house guards
// (guard.glb), Gena in the village and at the window (gena.glb); each the box figure it
// was when its file gives no model.
//
// The night's animators stay as the scene built them, so their timing and events (the
// hero's attack end, the vomit's end) are the same with or without a window: the house
// guards' states show their clips directly, and the hero and the lamp guard get figures
// with animators of their own that VillageFigures plays from what the night shows:
//   hero: SitToilet in the toilet challenge, Fall while knocked down, Attack and Vomit
//         at the night's own point of its attack and vomit states, Jump in the air, Run
//         while moving, else Idle;
//   lamp guard: Caught once the last hit lands, Hit for its clip after each hit,
//         RunToLamp while running, Stand at the lamp while he can be hit, else Hide;
//   Gena in the village: CloseUp from the start each time she comes.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace food {
class CucumberToiletChallenge;
}
namespace village {
class GenaWindowEvent;
class ThirdPersonController;
}  // namespace village

namespace looks {

class VillageFigures : public engine::Component {
  public:
    // The hero's: the night's animator and the figure's own.
    engine::Ref<village::ThirdPersonController> hero;
    engine::Ref<engine::Animator> heroNight, heroFigure;
    engine::Ref<food::CucumberToiletChallenge> toilet;
    // The lamp guard's figure animator and the event he runs in; his night's animator.
    engine::Ref<village::GenaWindowEvent> lamp;
    engine::Ref<engine::Animator> guardNight, guardFigure;
    engine::Ref<engine::Animator> genaFigure;

    void update() override;

  private:
    void playHero();
    void playGuard(float dt);

    int hits_ = -1;
    float hitLeft_ = 0.f;  // s of the hit clip still to show
    bool genaShown_ = false;
};

class VillageLookSync;

// Builds the figures under the scene's objects and the VillageFigures that plays them on
// `root`; gives `sync` the box figures it bobs while their guards run (none for a guard
// that is modelled: his clip runs).
void buildVillageFigures(engine::Scene& scene, engine::Object& root, VillageLookSync& sync);

}  // namespace looks
