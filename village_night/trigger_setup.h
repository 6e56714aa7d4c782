// Turns a collider into a trigger volume from a component's wake step. A collider that
// is already in the physics world keeps its old setting until it is enabled again, so
// it is re-enabled when the flag changes.
#pragma once

#include "engine/physics/collider.h"

namespace village {

inline void makeTrigger(engine::Collider& collider) {
    if (collider.isTrigger) return;
    collider.isTrigger = true;
    if (collider.registered()) {
        collider.setEnabled(false);
        collider.setEnabled(true);
    }
}

}  // namespace village
