// Position, rotation and scale of an object, local to its parent.
//
// Space: Y up, +Z forward, +X right (left-handed), metres and degrees. Euler angles
// are applied Z, then X, then Y. World values are derived from the parent chain on
// demand; nothing is cached, so a parent move is visible at once.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

namespace transform_detail {
inline thread_local std::uint64_t clock = 0;  // each thread runs its own game
}

// Euler angles in degrees (x pitch, y yaw, z roll) to a rotation, Z then X then Y.
glm::quat quatFromEuler(const glm::vec3& degrees);
// The inverse of quatFromEuler; each angle in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& q);

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        touch();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touch();
    }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = quatFromEuler(degrees);
        touch();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Rotates about the object's own axes by Euler degrees.
    void rotate(const glm::vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
    // Turns +Z towards a world point; up is the world Y axis unless given.
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Object& object() const { return owner_; }

    // Change stamps, for whoever keeps something derived from a world pose (the
    // physics world's pose check each step): every change of a local value or of the
    // parent takes the next tick of the thread's clock, so the world pose cannot have
    // changed since tick T while lastChange() <= T.
    static std::uint64_t clock() { return transform_detail::clock; }
    std::uint64_t lastChange() const;
    // Called by Object when the parent changes.
    void touch() { stamp_ = ++transform_detail::clock; }

  private:
    Object& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    std::uint64_t stamp_ = 0;
};

// A rotation whose +Z is along forward and +Y is as close to up as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
