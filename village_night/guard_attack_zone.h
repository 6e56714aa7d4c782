// The trigger volume by the lamp from which the hero can hit the guard. It shows the
// attack button exactly while the hero is inside and the window guard event says a hit
// is possible, and forwards the button's press (AttackGuard) to the event.
//
// Needs a trigger collider on its object (set up by the scene). The hero is found on
// the entering collider or its parents, or, for a collider tagged playerTag, on its
// children (inactive ones too). genaEvent falls back to the first GenaWindowEvent in
// the scene when the zone wakes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace village {

class GenaWindowEvent;
class ThirdPersonController;

class GuardAttackZone : public engine::Component {
  public:
    engine::Ref<GenaWindowEvent> genaEvent;
    engine::Ref<engine::Object> attackButtonObject;
    std::string playerTag = "Player";

    // Bound to the attack button: hits the guard if the hero is inside; hides the button
    // on a hit.
    void AttackGuard();
    bool PlayerInside() const { return _playerInside; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    ThirdPersonController* findHero(engine::Collider& other) const;
    void showButton(bool shown);

    engine::Ref<ThirdPersonController> _player;
    bool _playerInside = false;
};

}  // namespace village
