// A physics body on an object: makes the object's collider dynamic (moved by the
// simulation, with mass and gravity) or kinematic (moved by code, pushing dynamic
// bodies). One collider per body: the first Collider on the same object.
//
// Units: kilograms, metres per second, newtons. Velocities set before the collider
// is in the world are applied when it joins. Changing the mass, gravity or kinematic
// flag rebuilds the body (velocity kept): trigger volumes it is in report it leaving
// and, at the next step, entering again.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
  public:
    float mass() const { return mass_; }
    // Must be above 0; a smaller value is raised to 0.001 kg with a log line.
    void setMass(float kilograms);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);

    // Rotation frozen: contacts and torques never turn the body (a walking character).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const glm::vec3& radiansPerSecond);
    // A push applied at the centre of mass; impulse in newton seconds.
    void addImpulse(const glm::vec3& impulse);
    // Moves a dynamic body's pose to a world position at once, velocity kept (the next
    // step starts there); the object follows. Without a body in the world, moves the object.
    void movePosition(const glm::vec3& position);

    // A dynamic body in the world put to rest now: its velocities zeroed, its step left
    // out (it neither moves nor asks for contacts) until something wakes it: a velocity,
    // a push or a move set by code, or an awake body touching it. A body asleep stays
    // where it lies, with nothing holding it up: sleep only what rests on something.
    void sleep();
    // Whether the body is asleep (put to sleep, or settled by the simulation); false
    // without a dynamic body in the world.
    bool isSleeping() const;

    Collider* collider() const;

  private:
    friend class Collider;
    void rebuildCollider();

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    glm::vec3 pendingVelocity_{0.f};
    glm::vec3 pendingAngular_{0.f};
    mutable Ref<Collider> collider_;  // the collider last found by collider()
};

}  // namespace engine
