#include "engine/physics/bullet_world.h"

#include <algorithm>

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
    for (btRigidBody* body : kinematic)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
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
    for (btRigidBody* body : kinematic)
        if (body->isActive()) active_.push_back(body);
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
