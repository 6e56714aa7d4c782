// The trigger volume at a room's exit: when the tagged player walks in, it asks the
// teleport sequence for the next room. A one-use trigger is spent by its first
// successful teleport and armed again by any random return (or ResetTrigger); a
// refused request leaves it ready for the next entry.
//
// Needs a collider on its object (made a trigger when it wakes). The sequence is the
// first one in the scene when the reference is empty.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace rooms {

class RoomTeleportSequence;

class RoomTeleportTrigger : public engine::Component {
  public:
    engine::Ref<RoomTeleportSequence> teleportSequence;
    bool oneUseOnly = true;

    bool used() const { return _used; }
    void ResetTrigger() { _used = false; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    bool _used = false;
};

}  // namespace rooms
