/*
 * Keeps a body's settings and velocities in fields and passes them on to the Bullet body of the
 * object's collider when that body is dynamic. Velocity reads come from the live body if there is
 * one, otherwise from the pending fields. Changes of mass, gravity or the kinematic flag go
 * through rebuildCollider(), which saves the velocities before building the collider again.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"

namespace engine {
using physics_detail::toBt;
using physics_detail::toGlm;

Collider* Rigidbody::collider() const {
    // The first collider stays the first until it goes (components are only ever
    // added after it), so the one found is asked again only once it is on its way out.
    if (Collider* c = collider_.get(); c && !c->destroyPending()) return c;
    Collider* c = getComponent<Collider>();
    collider_ = c;
    return c;
}

namespace {
// Null without a collider, without a Bullet body, or when the body is not dynamic; callers then
// fall back on the pending fields or do nothing.
btRigidBody* dynamicBody(const Rigidbody& rb) {
    Collider* c = rb.collider();
    if (!c || !c->bulletBody() || c->kind() != BodyKind::Dynamic) return nullptr;
    return c->bulletBody();
}
}  // namespace

void Rigidbody::setMass(float kilograms) {
    // Written as a negated comparison so that NaN is caught too: -2, 0 and NaN all become 0.001.
    // addImpulse() divides by the mass, so it must stay above zero.
    if (!(kilograms > 0.f)) {
        log::warn("object '", object().name(), "': rigidbody mass ", kilograms,
                  " must be above 0; using 0.001");
        kilograms = 0.001f;
    }
    mass_ = kilograms;
    rebuildCollider();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    rebuildCollider();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    rebuildCollider();
}

void Rigidbody::rebuildCollider() {
    // Both velocities are read before build(), while the old body can still give them. A collider
    // not yet registered is left alone and the values wait here.
    pendingVelocity_ = velocity();
    pendingAngular_ = angularVelocity();
    Collider* c = collider();
    if (c && c->registered()) c->build();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (btRigidBody* b = dynamicBody(*this)) {
        b->setAngularFactor(freeze ? 0.f : 1.f);
        if (freeze) b->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Clears the stored spin as well, so that a body made later does not start with it.
    if (freeze) pendingAngular_ = glm::vec3(0.f);
}

void Rigidbody::movePosition(const glm::vec3& position) {
    Collider* c = collider();
    btRigidBody* b = dynamicBody(*this);
    if (!c || !b) {
        transform().setPosition(position);
        return;
    }
    transform().setPosition(position);
    c->pushPoseToBody();
}

void Rigidbody::sleep() {
    btRigidBody* b = dynamicBody(*this);
    if (!b) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
    pendingVelocity_ = pendingAngular_ = glm::vec3(0.f);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = dynamicBody(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = dynamicBody(*this)) return toGlm(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
    if (btRigidBody* b = dynamicBody(*this)) {
        // A sleeping body is not moved by the step, so it is woken before it gets its velocity.
        b->activate(true);
        b->setLinearVelocity(toBt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = dynamicBody(*this)) return toGlm(b->getAngularVelocity());
    return pendingAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    pendingAngular_ = w;
    if (btRigidBody* b = dynamicBody(*this)) {
        b->activate(true);
        b->setAngularVelocity(toBt(w));
    }
}

void Rigidbody::addImpulse(const glm::vec3& impulse) {
    if (btRigidBody* b = dynamicBody(*this)) {
        b->activate(true);
        // Without a dynamic body the push becomes a velocity change: 10 newton seconds on 2 kg
        // adds 5 m/s. A kinematic body drops it.
        b->applyCentralImpulse(toBt(impulse));
    } else if (!isKinematic_)
        pendingVelocity_ += impulse / mass_;
}

}  // namespace engine
