/*
 * Finds a tagged object by climbing the parent chain, and turns an object's own collider into a
 * trigger.
 */
#include "rooms_night/trigger_volume.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace rooms {

engine::Object* findTaggedSelfOrAncestor(engine::Object& start, std::string_view tag) {
    // The nearest match wins: if a child and its parent both carry the tag, the child is returned.
    for (engine::Object* o = &start; o; o = o->parent())
        if (o->compareTag(tag)) return o;
    return nullptr;
}

void makeOwnColliderATrigger(engine::Object& owner, const char* component) {
    engine::Collider* c = owner.getComponent<engine::Collider>();
    if (!c) {
        engine::log::warn(component, " on '", owner.name(),
                          "' has no collider; add a box collider so the player can enter it");
        return;
    }
    // A collider already set as a trigger is not switched off and on below.
    if (c->isTrigger) return;
    c->isTrigger = true;
    // A shape already built solid takes the flag at its next enable.
    if (c->registered()) {
        c->setEnabled(false);
        c->setEnabled(true);
    }
}

}  // namespace rooms
