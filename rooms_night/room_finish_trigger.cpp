/*
 * Passes a tagged player entering the volume to the door challenge, with hasFinished_ as the latch
 * against later entries.
 */
#include "rooms_night/room_finish_trigger.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/trigger_volume.h"

namespace rooms {

void RoomFinishTrigger::awake() {
    makeOwnColliderATrigger(object(), "RoomFinishTrigger");
    if (!doorMiniGame) doorMiniGame = scene().findFirst<FinalRoomDoorChallenge>();
}

void RoomFinishTrigger::onTriggerEnter(engine::Collider& other) {
    FinalRoomDoorChallenge* challenge = doorMiniGame.get();
    if (hasFinished_ || !challenge) return;
    engine::Object* player = findTaggedSelfOrAncestor(other.object(), playerTag);
    if (!player || !challenge->StartChallenge(player)) return;
    // Set before the callbacks run, so a listener already sees the trigger as finished and may arm
    // it again.
    hasFinished_ = true;
    onMiniGameOpened.invoke();
}

}  // namespace rooms
