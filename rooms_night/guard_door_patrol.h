// The guard who paces behind the final door: while patrolling it runs a loop of
// waypoints on its own level (empty slots skipped), turning towards where it goes and
// never overshooting a waypoint, with the body animator's running flag on. When the
// door slams it is put at once on the stand point in the doorway and stops.
//
// Units: metres, degrees, scaled seconds. A waypoint counts as reached by horizontal
// distance only; the guard's height never changes while it runs. The animator is the
// first one on the guard's object or its children when the reference is empty.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace rooms {

class GuardDoorPatrol : public engine::Component {
  public:
    // Patrol
    std::vector<engine::Ref<engine::Object>> waypoints;
    float moveSpeed = 2.f;                // m/s, >= 0
    float rotationSpeed = 360.f;          // degrees/s, >= 0
    float waypointReachDistance = 0.08f;  // m, >= 0.01
    // Closed Door Position. "При захлопывании двери охранник мгновенно встанет в эту точку."
    engine::Ref<engine::Object> closedDoorStandPoint;
    engine::Ref<engine::Animator> bodyAnimator;
    std::string runningParameter = "IsRunning";

    bool IsPatrolling() const { return isPatrolling_; }
    int CurrentWaypointIndex() const { return _currentWaypointIndex; }

    void StartPatrol();
    void StopPatrol();
    void StandAtClosedDoor();

    void awake() override;
    void update() override;

  private:
    void setRunning(bool running);
    engine::Object* currentValidWaypoint();

    bool isPatrolling_ = false;
    int _currentWaypointIndex = 0;
    int _runningParameterHash = 0;
    bool _hasRunningParameter = false;
};

}  // namespace rooms
