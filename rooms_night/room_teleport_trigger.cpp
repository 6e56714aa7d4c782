/*
 * Turns a collider's entry into a next-room request on the teleport sequence, behind a flag that
 * stops a spent trigger from asking again.
 */
#include "rooms_night/room_teleport_trigger.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "rooms_night/room_teleport_sequence.h"
#include "rooms_night/trigger_volume.h"

namespace rooms {

void RoomTeleportTrigger::awake() {
    makeOwnColliderATrigger(object(), "RoomTeleportTrigger");
    if (!teleportSequence) teleportSequence = scene().findFirst<RoomTeleportSequence>();
}

void RoomTeleportTrigger::onTriggerEnter(engine::Collider& other) {
    RoomTeleportSequence* sequence = teleportSequence.get();
    if (_used || !sequence) return;
    // The request runs before oneUseOnly is looked at, so a refusal leaves the trigger unspent.
    if (sequence->TryTeleportToNextRoom(other.object()) && oneUseOnly) _used = true;
}

}  // namespace rooms
