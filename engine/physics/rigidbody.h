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
};

}  // namespace engine
