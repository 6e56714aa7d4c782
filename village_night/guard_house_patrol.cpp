/*
 * Moves the guard in straight steps, one per frame, with the mode choosing the goal: the current
 * waypoint or the basement point. Reaching the goal either advances the waypoint index or
 * completes the basement run. Starting and stopping also set the running flag on the animator,
 * whose parameters are looked up once in awake(). The stored callback belongs to the basement run
 * alone, so starting a patrol or stopping clears it.
 */
#include "village_night/guard_house_patrol.h"

#include <utility>

#include "engine/core/math_util.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "village_night/tuning_range.h"

namespace village {

namespace {
// A squared length, so turning stops when the goal is within 0.01 horizontally. It also keeps a
// zero vector out of normalize.
constexpr float kMinTurnOffsetSq = 0.0001f;
}

void GuardHousePatrol::validate() {
    clampTuning(object(), moveSpeed, 0.01f, kNoUpperBound, "moveSpeed");
    clampTuning(object(), rotationSpeed, 0.f, kNoUpperBound, "rotationSpeed");
    clampTuning(object(), reachDistance, 0.01f, kNoUpperBound, "reachDistance");
}

void GuardHousePatrol::awake() {
    validate();
    if (!guardActor) guardActor = &object();
    if (!bodyAnimator)
        bodyAnimator = object().getComponentInChildren<engine::Animator>(/*includeInactive=*/true);
    if (engine::Animator* a = bodyAnimator.get()) {
        using Type = engine::AnimatorParameterType;
        a->applyRootMotion = false;
        _runningHash = engine::Animator::stringToHash(runningParameter);
        _sitHash = engine::Animator::stringToHash(sitTriggerParameter);
        // Later calls test these flags and skip a parameter the animator does not have.
        _hasRunningParameter = a->hasParameter(_runningHash, Type::Bool);
        _hasSitTrigger = !sitTriggerParameter.empty() && a->hasParameter(_sitHash, Type::Trigger);
    }
    _mode = MovementMode::Stopped;
    _onBasementReached = nullptr;
    setRunning(false);
}

void GuardHousePatrol::onDisable() {
    StopMovement();
}

void GuardHousePatrol::setRunning(bool running) {
    if (!_hasRunningParameter) return;
    if (engine::Animator* a = bodyAnimator.get()) a->setBool(_runningHash, running);
}

int GuardHousePatrol::firstValidWaypoint() const {
    for (int i = 0; i < static_cast<int>(waypoints.size()); ++i)
        if (waypoints[i]) return i;
    return -1;
}

int GuardHousePatrol::nextValidWaypoint(int after) const {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return -1;
    for (int step = 1; step <= n; ++step) {
        // The index wraps: with n = 3, after = 2 and step = 1 it is 0, and after = -1 also gives
        // 0. The last step comes back to the starting slot, so a single valid waypoint is its own
        // successor.
        const int i = (((after + step) % n) + n) % n;
        if (waypoints[i]) return i;
    }
    return -1;
}

engine::Object* GuardHousePatrol::currentWaypoint() {
    // An index out of range, or one whose slot has become empty, restarts at the first valid
    // waypoint. The result is null only when no waypoint is left.
    if (_waypointIndex < 0 || _waypointIndex >= static_cast<int>(waypoints.size()) ||
        !waypoints[_waypointIndex])
        _waypointIndex = firstValidWaypoint();
    return _waypointIndex < 0 ? nullptr : waypoints[_waypointIndex].get();
}

void GuardHousePatrol::StartPatrol() {
    _onBasementReached = nullptr;
    const int first = firstValidWaypoint();
    if (first < 0) {
        _mode = MovementMode::Stopped;
    } else {
        // A sit trigger still pending from an earlier basement run would otherwise fire during the
        // patrol.
        if (_hasSitTrigger)
            if (engine::Animator* a = bodyAnimator.get()) a->resetTrigger(sitTriggerParameter);
        if (snapToFirstWaypointOnStart && guardActor) {
            const engine::Transform& p = waypoints[first]->transform();
            guardActor->transform().setPosition(p.position());
            guardActor->transform().setRotation(p.rotation());
            // The guard already stands on the first point, so the following one becomes the goal.
            _waypointIndex = nextValidWaypoint(first);
        } else {
            _waypointIndex = first;
        }
        _mode = MovementMode::Patrol;
    }
    setRunning(first >= 0);
}

void GuardHousePatrol::GoToBasement(std::function<void()> onReached) {
    _onBasementReached = std::move(onReached);
    if (!basementPoint || !guardActor) {
        // The callback runs inside this call, so the caller must have its own state ready before
        // calling GoToBasement.
        completeBasementMove();
        return;
    }
    _mode = MovementMode::GoingToBasement;
    setRunning(true);
}

void GuardHousePatrol::StopMovement() {
    _mode = MovementMode::Stopped;
    _onBasementReached = nullptr;
    setRunning(false);
}

void GuardHousePatrol::completeBasementMove() {
    _mode = MovementMode::Stopped;
    setRunning(false);
    if (_hasSitTrigger)
        if (engine::Animator* a = bodyAnimator.get()) {
            a->resetTrigger(sitTriggerParameter);
            a->setTrigger(_sitHash, sitTriggerParameter);
        }
    // Emptied before the call, so the callback can start another basement run without its new
    // callback being wiped afterwards.
    std::function<void()> callback = std::exchange(_onBasementReached, nullptr);
    if (callback) callback();
}

void GuardHousePatrol::update() {
    if (_mode == MovementMode::Stopped || !guardActor) return;
    engine::Object* goal = _mode == MovementMode::Patrol ? currentWaypoint() : basementPoint.get();
    if (!goal) {
        // A basement point that disappears during the run counts as reached, so the waiting caller
        // still continues.
        if (_mode == MovementMode::GoingToBasement)
            completeBasementMove();
        else
            StopMovement();
        return;
    }
    engine::Transform& t = guardActor->transform();
    const glm::vec3 from = t.position();
    const glm::vec3 to = goal->transform().position();
    const glm::vec3 offset = to - from;
    if (glm::dot(offset, offset) > reachDistance * reachDistance) {
        const float dt = scene().time().deltaTime();
        t.setPosition(engine::moveTowards(from, to, moveSpeed * dt));
        // Dropping the height makes the guard turn about the vertical only, without tilting
        // towards a higher or lower goal.
        const glm::vec3 flat(offset.x, 0.f, offset.z);
        if (rotationSpeed > 0.f && glm::dot(flat, flat) > kMinTurnOffsetSq)
            t.setRotation(engine::rotateTowards(t.rotation(), engine::lookRotation(glm::normalize(flat)),
                                                rotationSpeed * dt));
        return;
    }
    t.setPosition(to);
    t.setRotation(goal->transform().rotation());
    if (_mode == MovementMode::Patrol)
        _waypointIndex = nextValidWaypoint(_waypointIndex);
    else
        completeBasementMove();
}

}  // namespace village
