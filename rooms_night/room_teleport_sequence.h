// The chain of numbered rooms of the rooms night. A room's exit trigger asks for the
// next room; the final door sends the player back to a random room within a range,
// which re-arms every exit and finish trigger. Each teleport runs behind the black-
// screen fade: sound, fade to black, move the player, tell everyone the new room,
// hold, fade back in. Without a fade it all happens within the request's frame.
//
// Room numbers start at 1; indices at 0 (spawn point of room n at index n - 1). The
// player is the object tagged "Player" at or above whatever touched the trigger.
// Requests while a teleport runs, or within teleportCooldown real seconds after one
// ends, are refused, not queued. All timing is real time (works at time scale 0).
//
// Bad set-up is refused, never an out-of-range access: no spawn points (one warning
// when the sequence wakes), an empty next slot (the warning "Room {n} has no spawn
// point assigned."), a starting index or a return range outside the rooms (clamped,
// with one log line each).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "rooms_night/room_events.h"

namespace rooms {

class RoomTransitionFade;

class RoomTeleportSequence : public engine::Component {
  public:
    static constexpr int kDefaultRoomSlots = 8;

    // Rooms. "Add 8 spawn points in order: Room 1 to Room 8."
    std::vector<engine::Ref<engine::Object>> roomSpawnPoints =
        std::vector<engine::Ref<engine::Object>>(kDefaultRoomSlots);
    int startingRoomIndex = 0;  // >= 0, and held to the rooms when the sequence wakes
    bool copyDestinationRotation = true;
    // Transition
    engine::Ref<RoomTransitionFade> transitionFade;  // empty: instant teleports
    float teleportCooldown = 0.2f;                   // real seconds, >= 0
    // Events: invoked with the new room number after each teleport, before RoomChanged.
    RoomNumberCallbacks onRoomChanged;
    RoomNotification RoomChanged;

    int CurrentRoomIndex() const { return currentRoomIndex_; }
    int CurrentRoomNumber() const { return currentRoomIndex_ + 1; }
    int RoomCount() const { return static_cast<int>(roomSpawnPoints.size()); }
    bool IsTransitioning() const { return isTransitioning_; }

    // hit is the object that touched a trigger (or the player itself).
    bool TryTeleportToNextRoom(engine::Object& hit);
    // A random room numbered min..max (max <= 0: up to the last room) other than the
    // current one and with a spawn point; re-arms every room and finish trigger.
    bool TryTeleportToRandomRoom(engine::Object& hit, int minimumRoomNumber, int maximumRoomNumber);

    void awake() override;
    void onDisable() override;

  private:
    bool canStart(engine::Object& hit, engine::Object*& player) const;
    void startTeleport(engine::Object& player, engine::Object& destination, int index, bool rearm);
    engine::Routine teleportRoutine(engine::Ref<engine::Object> player,
                                    engine::Ref<engine::Object> destination, int index, bool rearm);
    void movePlayer(engine::Object& player, const engine::Object& destination) const;
    void announce(int index, bool rearm);
    void endTransition();

    int currentRoomIndex_ = 0;
    bool isTransitioning_ = false;
    double _nextTeleportTime = 0.0;
    engine::RoutineHandle routine_;
};

}  // namespace rooms
