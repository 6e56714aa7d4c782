// A safe area of the village: while the hero is inside any such zone Gena's presence
// wait stands still and she does not appear (GenaPresenceEvent). Each zone counts the
// hero's colliders inside it, so a hero with several colliders leaves only when the last
// one does, and tells the event only when it itself takes him in or lets him out (the
// event counts the zones, so overlapping zones hold him until he has left them all).
// Makes its own collider a trigger when it wakes; genaEvent falls back to the first
// GenaPresenceEvent in the scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace village {

class GenaPresenceEvent;

class GenaNoSpawnZone : public engine::Component {
  public:
    engine::Ref<GenaPresenceEvent> genaEvent;

    int PlayerColliderCount() const { return _playerColliderCount; }

    void awake() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    int _playerColliderCount = 0;
};

}  // namespace village
