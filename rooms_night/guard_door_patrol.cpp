/*
 * Walks the guard round its waypoints a frame at a time and keeps the animator's running flag in
 * step. StartPatrol, StopPatrol and StandAtClosedDoor switch isPatrolling_, while update does the
 * moving: it asks currentValidWaypoint for a target and advances the shared index on arrival.
 * setRunning is the one path to the flag and does nothing until awake has found the parameter.
 */
#include "rooms_night/guard_door_patrol.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "rooms_night/field_range.h"

namespace rooms {

void GuardDoorPatrol::awake() {
    atLeast(object(), "GuardDoorPatrol", "moveSpeed", moveSpeed, 0.f);
    atLeast(object(), "GuardDoorPatrol", "rotationSpeed", rotationSpeed, 0.f);
    atLeast(object(), "GuardDoorPatrol", "waypointReachDistance", waypointReachDistance, 0.01f);
    if (!bodyAnimator)
        bodyAnimator = object().getComponentInChildren<engine::Animator>(/*includeInactive=*/true);
    if (engine::Animator* a = bodyAnimator.get()) {
        // Root motion from the clips would add to the positions that update writes.
        a->applyRootMotion = false;
        _runningParameterHash = engine::Animator::stringToHash(runningParameter);
        _hasRunningParameter = a->hasParameter(_runningParameterHash, engine::AnimatorParameterType::Bool);
        if (!_hasRunningParameter)
            engine::log::warn("Animator охранника не содержит Bool-параметр '", runningParameter, "'. [",
                              a->object().name(), "]");
    }
    setRunning(false);
}

void GuardDoorPatrol::setRunning(bool running) {
    engine::Animator* a = bodyAnimator.get();
    if (a && _hasRunningParameter) a->setBool(_runningParameterHash, running);
}

void GuardDoorPatrol::StartPatrol() {
    _currentWaypointIndex = 0;
    isPatrolling_ = !waypoints.empty();
    setRunning(isPatrolling_);
}

void GuardDoorPatrol::StopPatrol() {
    isPatrolling_ = false;
    setRunning(false);
}

void GuardDoorPatrol::StandAtClosedDoor() {
    isPatrolling_ = false;
    setRunning(false);
    if (engine::Object* stand = closedDoorStandPoint.get()) {
        transform().setPosition(stand->transform().position());
        transform().setRotation(stand->transform().rotation());
    }
}

// Searches from the current index, wrapping once round the list, and stores the slot it finds.
// With three waypoints, index 2 and slot 2 empty, k = 1 tries (2 + 1) % 3 = 0. Null means that
// every slot is empty.
engine::Object* GuardDoorPatrol::currentValidWaypoint() {
    const int n = static_cast<int>(waypoints.size());
    for (int k = 0; k < n; ++k) {
        const int i = (_currentWaypointIndex + k) % n;
        if (engine::Object* w = waypoints[i].get()) {
            _currentWaypointIndex = i;
            return w;
        }
    }
    return nullptr;
}

void GuardDoorPatrol::update() {
    if (!isPatrolling_ || waypoints.empty()) {
        setRunning(false);
        return;
    }
    engine::Object* waypoint = currentValidWaypoint();
    if (!waypoint) {
        isPatrolling_ = false;
        setRunning(false);
        return;
    }
    const glm::vec3 here = transform().position();
    glm::vec3 d = waypoint->transform().position() - here;
    d.y = 0.f;
    const float distance = glm::length(d);
    // An arrival spends the frame on advancing the index. Past this check distance exceeds the
    // 0.01 floor set in awake, so the division below cannot be by zero.
    if (distance <= waypointReachDistance) {
        _currentWaypointIndex = (_currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
        return;
    }
    setRunning(true);
    const float dt = scene().time().deltaTime();
    const glm::vec3 direction = d / distance;
    // At 2 m/s, a 0.1 s frame and 0.15 m to go, the step is 0.15 instead of 0.2.
    const float step = std::min(moveSpeed * dt, distance);
    transform().setPosition(here + direction * step);
    if (glm::dot(d, d) > 0.0001f) {
        const glm::quat wanted = engine::lookRotation(direction, {0, 1, 0});
        transform().setRotation(engine::rotateTowards(transform().rotation(), wanted, rotationSpeed * dt));
    }
}

}  // namespace rooms
