#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cstring>

namespace engine {

void RestAwareDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
        // Velocities are changed in the constraint solver, not here.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void RestAwareDynamicsWorld::saveKinematicState(btScalar timeStep) {
    const auto same = [](const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (Kinematic& k : kinematic) {
        btRigidBody* body = k.body;
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        // Bullet's save works the velocities out from the pose of the last save to the
        // pose now, then takes the pose now as the next one's start: a body whose
        // last save went from this very pose to itself, over the same time, would
        // write every value as it already is. (Nothing else writes a kinematic body's
        // velocities, and it has no motion state.)
        const btTransform& now = body->getWorldTransform();
        const bool still = same(body->getInterpolationWorldTransform(), now) && body->getMotionState() == nullptr;
        if (still && k.still && k.timeStep == timeStep && same(k.pose, now)) continue;
        body->saveKinematicState(timeStep);
        k.still = still;
        k.pose = now;
        k.timeStep = timeStep;
    }
}

void RestAwareDynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // Bullet refreshes the bounds of the active objects, in the order of its list of
    // objects. A static body is never active (put to sleep as it joins; nothing forces
    // it awake), so the active ones are among the non-static and kinematic bodies,
    // taken here in that same order.
    active_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) active_.push_back(m_nonStaticRigidBodies[i]);
    for (const Kinematic& k : kinematic)
        if (k.body->isActive()) active_.push_back(k.body);
    std::sort(active_.begin(), active_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    active_.erase(std::unique(active_.begin(), active_.end()), active_.end());
    for (btCollisionObject* o : active_) updateSingleAabb(o);
}

void RestAwareDynamicsWorld::calculateSimulationIslands() {
    // Quiet: no contact manifold at all (so no kinematic body touches a sleeping one,
    // and no island holds a contact), no body awake, no constraint, and no body joined
    // or left since the islands were last worked out. The islands, the solver, the
    // integration and the sleep bookkeeping would each find what they found before and
    // leave every body as it is.
    quiet_ = !islandsStale && getDispatcher()->getNumManifolds() == 0 && m_predictiveManifolds.size() == 0 &&
             m_constraints.size() == 0;
    for (int i = 0; quiet_ && i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) quiet_ = false;
    if (quiet_) return;
    islandsStale = false;
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void RestAwareDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (!quiet_) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void RestAwareDynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (!quiet_) btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void RestAwareDynamicsWorld::updateActivationState(btScalar timeStep) {
    if (!quiet_) btDiscreteDynamicsWorld::updateActivationState(timeStep);
}

}  // namespace engine
