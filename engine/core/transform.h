// Position, rotation and scale of an object, local to its parent.
//
// Space: Y up, +Z forward, +X right (left-handed), metres and degrees. Euler angles
// are applied Z, then X, then Y. World values (matrix, position, rotation, scale, the
// inverse matrix) are derived from the parent chain when first asked for and kept until
// a local value of this transform or of a parent changes: a change marks the transform
// and its whole subtree stale, so a parent move is visible at once and a still object
// costs nothing. A kept value is worked out exactly as it would be on demand, with the
// same operations in the same order, so results do not depend on what was cached.
#pragma once

#include <cstdint>
#include <cstring>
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
    // Writing the value a transform already holds (bit for bit) changes nothing.
    void setLocalPosition(const glm::vec3& p) {
        if (same(p, localPosition_)) return;
        localPosition_ = p;
        changed(kPosition);
    }
    void setLocalRotation(const glm::quat& q) { assignRotation(glm::normalize(q)); }
    void setLocalScale(const glm::vec3& s) {
        if (same(s, localScale_)) return;
        localScale_ = s;
        changed(kScale);
    }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { assignRotation(quatFromEuler(degrees)); }

    glm::vec3 position() const { return has(kPosition) ? position_ : computePosition(); }
    glm::quat rotation() const { return has(kRotation) ? rotation_ : computeRotation(); }
    glm::vec3 lossyScale() const { return has(kScale) ? scale_ : computeScale(); }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorld() const;
    const glm::mat4& worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.f)); }
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const {
        return glm::vec3(worldToLocal() * glm::vec4(world, 1.f));
    }
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Rotates about the object's own axes by Euler degrees.
    void rotate(const glm::vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
    // Turns +Z towards a world point; up is the world Y axis unless given.
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Object& object() const { return owner_; }

    // Change stamps, for whoever keeps something derived from a world pose (the
    // physics world's pose check each step): every change of a local value or of the
    // parent takes the next tick of the thread's clock, so a world pose read at tick T
    // cannot have changed since while lastChange() <= T.
    static std::uint64_t clock() { return transform_detail::clock; }
    std::uint64_t lastChange() const { return stamp_; }
    // A local value or the parent changed (Object calls it when the parent changes):
    // the next tick, and every kept world value of this subtree is stale.
    void touch() { changed(kAll); }

  private:
    // Which world values are kept, one bit each.
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16, kAll = 31 };
    bool has(std::uint8_t bit) const { return (kept_ & bit) != 0; }
    template <class T>
    static bool same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void assignRotation(const glm::quat& q) {
        if (same(q, localRotation_)) return;
        localRotation_ = q;
        changed(kRotation);
    }
    // A local value changed: the next tick; this transform drops the world values that
    // value enters (its world position does not depend on its own rotation or scale,
    // nor its world rotation on its own position) and the whole subtree below drops all.
    void changed(std::uint8_t value) {
        stamp_ = ++transform_detail::clock;
        if (!kept_) return;
        kept_ &= static_cast<std::uint8_t>(~(value | kMatrix | kInverse));
        invalidateBelow(stamp_);
    }
    glm::vec3 computePosition() const;
    glm::quat computeRotation() const;
    glm::vec3 computeScale() const;
    // Stamps the descendants and drops what they kept. A transform that keeps nothing
    // has had nothing read since its last stamp, and neither has any descendant (a
    // descendant's world values are derived from its parent's), so the walk stops
    // there: a subtree changed many times between two reads is walked once.
    void invalidateBelow(std::uint64_t stamp);

    Object& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    std::uint64_t stamp_ = 0;
    // The kept world values, valid where their bit in kept_ is set.
    mutable std::uint8_t kept_ = 0;
    mutable glm::vec3 position_{0.f};
    mutable glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 scale_{1.f};
    mutable glm::mat4 matrix_{1.f};
    mutable glm::mat4 inverse_{1.f};
};

// A rotation whose +Z is along forward and +Y is as close to up as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
