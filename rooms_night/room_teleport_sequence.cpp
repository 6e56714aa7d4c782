/*
 * Moves the player between room spawn points, one teleport at a time. Both request methods pass
 * canStart, choose a destination and call startTeleport, whose routine fades out, moves the
 * player, announces the room and fades back in. isTransitioning_ locks out requests while the
 * routine runs, and _nextTeleportTime extends the lock by the cooldown that endTransition starts.
 * Indices are zero-based inside, while callbacks and the random range use room numbers from 1.
 */
#include "rooms_night/room_teleport_sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "rooms_night/field_range.h"
#include "rooms_night/room_finish_trigger.h"
#include "rooms_night/room_teleport_trigger.h"
#include "rooms_night/room_transition_fade.h"
#include "rooms_night/trigger_volume.h"

namespace rooms {

void RoomTeleportSequence::awake() {
    atLeast(object(), "RoomTeleportSequence", "teleportCooldown", teleportCooldown, 0.f);
    atLeast(object(), "RoomTeleportSequence", "startingRoomIndex", startingRoomIndex, 0);
    if (RoomCount() == 0) {
        engine::log::warn("RoomTeleportSequence on '", object().name(),
                          "': no room spawn points; every teleport is refused");
        currentRoomIndex_ = 0;
        return;
    }
    // Reached only with at least one room, since an empty list would make the upper bound -1.
    inRange(object(), "RoomTeleportSequence", "startingRoomIndex", startingRoomIndex, 0, RoomCount() - 1);
    currentRoomIndex_ = startingRoomIndex;
}

void RoomTeleportSequence::onDisable() {
    // A teleport stopped halfway (its routine ends with the object) must not lock the
    // chain for good.
    if (isTransitioning_) endTransition();
}

// player is meaningful only when this returns true: a locked or cooling chain leaves it untouched.
// Unscaled time lets the cooldown run out even while the time scale is 0.
bool RoomTeleportSequence::canStart(engine::Object& hit, engine::Object*& player) const {
    if (isTransitioning_ || scene().time().unscaledTime() < _nextTeleportTime) return false;
    player = findTaggedSelfOrAncestor(hit, kPlayerTag);
    return player != nullptr && RoomCount() > 0;
}

bool RoomTeleportSequence::TryTeleportToNextRoom(engine::Object& hit) {
    engine::Object* player = nullptr;
    if (!canStart(hit, player)) return false;
    const int next = currentRoomIndex_ + 1;
    // The chain does not wrap: from the last room a step forward is refused.
    if (next >= RoomCount()) return false;
    engine::Object* destination = roomSpawnPoints[next].get();
    if (!destination) {
        engine::log::warn("Room ", next + 1, " has no spawn point assigned. [", object().name(), "]");
        return false;
    }
    startTeleport(*player, *destination, next, false);
    return true;
}

bool RoomTeleportSequence::TryTeleportToRandomRoom(engine::Object& hit, int minimumRoomNumber,
                                                   int maximumRoomNumber) {
    engine::Object* player = nullptr;
    if (!canStart(hit, player)) return false;
    const int count = RoomCount();
    // Room numbers become indices held inside the list. With 5 rooms, a range of 2..9 gives lo = 1
    // and hi = 4, which is rooms 2 to 5. A maximum of 0 or less means up to the last room.
    const int lo = std::clamp(minimumRoomNumber - 1, 0, count - 1);
    const int hi = maximumRoomNumber <= 0 ? count - 1 : std::clamp(maximumRoomNumber - 1, lo, count - 1);
    // An inverted range (5..3) is not an error: it narrows to its lower end.
    if (minimumRoomNumber < 1 || minimumRoomNumber > count || maximumRoomNumber > count)
        engine::log::warn("RoomTeleportSequence on '", object().name(), "': return range ", minimumRoomNumber,
                          "..", maximumRoomNumber, " is outside rooms 1..", count, "; using ", lo + 1, "..",
                          hi + 1);
    std::vector<int> candidates;
    for (int i = lo; i <= hi; ++i)
        if (i != currentRoomIndex_ && roomSpawnPoints[i]) candidates.push_back(i);
    // Refused before startTeleport, so neither the lock nor the cooldown is touched and the caller
    // may try again at once.
    if (candidates.empty()) return false;
    const int pick = candidates[scene().random().range(0, static_cast<int>(candidates.size()))];
    startTeleport(*player, *roomSpawnPoints[pick], pick, true);
    return true;
}

void RoomTeleportSequence::startTeleport(engine::Object& player, engine::Object& destination, int index,
                                         bool rearm) {
    // Set before the routine runs: the request has locked out others when it returns.
    isTransitioning_ = true;
    routine_ = startRoutine(teleportRoutine(&player, &destination, index, rearm));
}

// Player and destination are held as Refs because the routine outlives the request, and either
// object may be gone by the time the fade ends.
engine::Routine RoomTeleportSequence::teleportRoutine(engine::Ref<engine::Object> player,
                                                      engine::Ref<engine::Object> destination, int index,
                                                      bool rearm) {
    if (RoomTransitionFade* fade = transitionFade.get()) {
        fade->PlayTransitionSound();
        co_await fade->FadeToBlack();
    }
    if (player && destination) movePlayer(*player, *destination);
    // Announced after the move and before the fade back, so the label changes and triggers are
    // armed with the player's move already done.
    announce(index, rearm);
    // Looked up again, because the fade may have been destroyed during the wait above.
    RoomTransitionFade* fade = transitionFade.get();
    if (!fade) {
        endTransition();
        co_return;
    }
    // Real seconds, so the black screen also ends while the time scale is 0.
    if (fade->BlackScreenHoldTime() > 0.f) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
    if ((fade = transitionFade.get())) co_await fade->FadeFromBlack();
    endTransition();
}

// The cooldown counts from the end of the transition, not from the request: ending at 20 s with a
// cooldown of 1 allows the next teleport from 21 s.
void RoomTeleportSequence::endTransition() {
    isTransitioning_ = false;
    _nextTeleportTime = scene().time().unscaledTime() + teleportCooldown;
}

void RoomTeleportSequence::announce(int index, bool rearm) {
    // Stored before the callbacks, so one that asks the sequence for its room gets the new one.
    // Index 2 is sent out as room 3.
    currentRoomIndex_ = index;
    onRoomChanged.invoke(index + 1);
    RoomChanged.send(index + 1);
    // A step to the next room leaves used triggers as they are; only a random return arms them
    // again.
    if (!rearm) return;
    // Only on a random return, not per frame: a whole-scene search is affordable here.
    for (RoomTeleportTrigger* t : scene().findAll<RoomTeleportTrigger>()) t->ResetTrigger();
    for (RoomFinishTrigger* t : scene().findAll<RoomFinishTrigger>()) t->ResetFinish();
}

void RoomTeleportSequence::movePlayer(engine::Object& player, const engine::Object& destination) const {
    engine::CharacterController* mover = player.getComponent<engine::CharacterController>();
    const bool moverWasOn = mover && mover->enabled();
    // The controller is off while the object jumps, and comes back on only if it was on before, so
    // a player whose movement was disabled stays that way.
    if (moverWasOn) mover->setEnabled(false);
    engine::Rigidbody* body = player.getComponent<engine::Rigidbody>();
    if (body) {
        // Speed gained in the old room would otherwise carry the body away from the spawn point.
        body->setVelocity(glm::vec3(0.f));
        body->setAngularVelocity(glm::vec3(0.f));
    }
    player.transform().setPosition(destination.transform().position());
    if (copyDestinationRotation) player.transform().setRotation(destination.transform().rotation());
    // The body takes the object's pose when the world is synchronised: one step for both.
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::find(scene().runtime())) world->syncTransforms();
    if (moverWasOn) mover->setEnabled(true);
}

}  // namespace rooms
