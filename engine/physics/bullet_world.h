// The Bullet objects behind a PhysicsWorld and the query filters shared by the world
// and the character mover. Private to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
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
