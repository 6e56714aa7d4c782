// The Bullet objects behind a PhysicsWorld and the query filters shared by the world
// and the character mover. Private to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A trigger only needs to know whether it overlaps a body, never where or how deep:
// Bullet's contact generation for a pair of convex shapes works out a penetration
// depth (EPA) every step a body stays inside a volume, which was most of a step's cost
// while the hero stood in one. The dispatcher lets such pairs skip it; the world tests
// them itself with GJK alone (PhysicsWorld::updateTriggers) from the lists the step
// leaves here. Other pairs go through Bullet's own near callback unchanged.
struct TriggerAwareDispatcher : btCollisionDispatcher {
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;  // (trigger, other)
    explicit TriggerAwareDispatcher(btCollisionConfiguration* configuration);
    std::vector<Pair> checked;    // convex trigger pairs Bullet would have updated this step
    std::vector<Pair> unchecked;  // convex trigger pairs it would have left as they were (both asleep)
};

// Bullet's dynamics world with its step narrowed to the bodies it can change, each
// pass leaving every body as Bullet's own would. A scene at rest (most bodies asleep
// among many static colliders) paid for every one of them each step.
// - Motion prediction skips sleeping bodies: their velocities are held at zero, and
//   the pose it predicts is read only while a body is awake, by which time it has been
//   predicted again (or set with the body's pose when code moves it).
// - The kinematic pass visits the kinematic bodies (PhysicsWorld keeps the list), not
//   every collision object; so does the bounds refresh, with the non-static bodies.
// - A quiet step (no contact manifold, no body awake, no body joined or left since the
//   islands were last built: a still world but for kinematic bodies moving apart from
//   everything) leaves out the islands, the solver, the integration and the sleep
//   bookkeeping, which would change nothing.
struct RestAwareDynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // A kinematic body and the step its velocities were last worked out for: from a
    // pose to the same pose (a body left where it stood) over the same time, they
    // come out the same again, and that step is not taken again.
    struct Kinematic {
        btRigidBody* body = nullptr;
        bool still = false;  // the last save was from a pose to itself, the one below
        btTransform pose = btTransform::getIdentity();
        btScalar timeStep = 0;
    };
    std::vector<Kinematic> kinematic;
    void addKinematic(btRigidBody* body) {
        Kinematic k;
        k.body = body;
        kinematic.push_back(k);
    }
    void removeKinematic(const btRigidBody* body) {
        std::erase_if(kinematic, [body](const Kinematic& k) { return k.body == body; });
    }
    // A body joined or left: the next step builds the islands again.
    bool islandsStale = true;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;

  private:
    std::vector<btCollisionObject*> active_;
    bool quiet_ = false;  // this step's islands were left out (see calculateSimulationIslands)
};

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    TriggerAwareDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestAwareDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace physics_detail {

inline Collider* colliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Whether a query with this mask and trigger option sees the collider.
inline bool querySees(const Collider* c, LayerMask mask, QueryTriggers triggers,
                      const Collider* ignore = nullptr) {
    if (!c || c == ignore) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    return (layerBit(c->object().layer()) & mask) != 0;
}

}  // namespace physics_detail
}  // namespace engine
