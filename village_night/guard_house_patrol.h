// The guard inside a raided house during the tapping mini-game: runs in a loop along
// waypoints (straight lines, an optional turn towards the way he goes, a snap onto each
// point), and on GoToBasement runs to the basement point, sits and reports once through
// the given callback. No path finding. Moves in update(), on scaled time.
//
// Empty waypoint slots are skipped. Without a basement point or a guard, GoToBasement
// reports at once so the caller always continues. StopMovement (and disabling the
// component) drops a pending report: it is then never invoked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace village {

enum class MovementMode { Stopped = 0, Patrol = 1, GoingToBasement = 2 };

class GuardHousePatrol : public engine::Component {
  public:
    engine::Ref<engine::Object> guardActor;  // this object when empty
    std::vector<engine::Ref<engine::Object>> waypoints;
    bool snapToFirstWaypointOnStart = true;
    float moveSpeed = 2.5f;       // m/s, >= 0.01
    float rotationSpeed = 540.f;  // degrees/s, >= 0; 0 disables turning
    float reachDistance = 0.08f;  // m, >= 0.01
    engine::Ref<engine::Object> basementPoint;
    engine::Ref<engine::Animator> bodyAnimator;  // first animator on the object or its children when empty
    std::string runningParameter = "IsRunning";  // bool
    std::string sitTriggerParameter = "Sit";     // trigger; empty: sitting is the idle pose

    bool IsPatrolling() const { return _mode == MovementMode::Patrol; }
    bool IsGoingToBasement() const { return _mode == MovementMode::GoingToBasement; }
    MovementMode Mode() const { return _mode; }
    int WaypointIndex() const { return _waypointIndex; }

    void StartPatrol();
    void GoToBasement(std::function<void()> onReached);
    void StopMovement();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void validate();
    void setRunning(bool running);
    int firstValidWaypoint() const;
    int nextValidWaypoint(int after) const;
    engine::Object* currentWaypoint();
    void completeBasementMove();

    MovementMode _mode = MovementMode::Stopped;
    int _waypointIndex = -1;
    int _runningHash = 0;
    int _sitHash = 0;
    bool _hasRunningParameter = false;
    bool _hasSitTrigger = false;
    std::function<void()> _onBasementReached;
};

}  // namespace village
