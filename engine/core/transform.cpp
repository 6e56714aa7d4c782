/*
 * Works out world poses by recursion up the parent chain and turns Euler angles or directions into
 * quaternions. A getter whose bit in kept_ is clear stores its result here and sets the bit,
 * filling ancestors' values on the way. World setters convert into the parent's space and go
 * through the local change path, which clears the subtree with invalidateBelow.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {
namespace {
const Transform* parentOf(const Transform& t) {
    const Object* p = t.object().parent();
    return p ? &p->transform() : nullptr;
}
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 in float, which must read as 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // A turn of +0 is the identity bit for bit (cos 0 = 1, sin +0 = +0): most turns are
    // about one axis only (a yaw), and the sine and cosine of the others are skipped.
    const auto about = [](float angle, const glm::vec3& axis) {
        // -0 takes the full path because its sine is -0, and the setters compare rotations bit for
        // bit.
        return angle == 0.f && !std::signbit(angle) ? glm::quat(1.f, 0.f, 0.f, 0.f) : glm::angleAxis(angle, axis);
    };
    const glm::quat qx = about(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = about(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = about(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(const glm::quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Past a pitch of about 89.7 degrees yaw and roll turn about nearly the same axis, so yaw
        // takes both: pitch 90, yaw 30, roll 10 comes back as 90, 20, 0.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

// Each kept value is the expression the parent chain gives on demand, with the parent's
// own (kept) values in it: the same operations in the same order.
glm::vec3 Transform::computePosition() const {
    const Transform* p = parentOf(*this);
    position_ = p ? p->transformPoint(localPosition_) : localPosition_;
    kept_ |= kPosition;
    return position_;
}

glm::quat Transform::computeRotation() const {
    const Transform* p = parentOf(*this);
    rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    kept_ |= kRotation;
    return rotation_;
}

glm::vec3 Transform::computeScale() const {
    const Transform* p = parentOf(*this);
    // Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child rolled 90
    // degrees still reports 2 on x, though its matrix stretches its y axis.
    scale_ = p ? p->lossyScale() * localScale_ : localScale_;
    kept_ |= kScale;
    return scale_;
}

const glm::mat4& Transform::localToWorld() const {
    if (!has(kMatrix)) {
        const Transform* p = parentOf(*this);
        matrix_ = p ? p->localToWorld() * localMatrix() : localMatrix();
        kept_ |= kMatrix;
    }
    return matrix_;
}

const glm::mat4& Transform::worldToLocal() const {
    if (!has(kInverse)) {
        inverse_ = glm::inverse(localToWorld());
        kept_ |= kInverse;
    }
    return inverse_;
}

void Transform::invalidateBelow(std::uint64_t stamp) {
    for (Object* child : owner_.children()) {
        Transform& t = child->transform();
        if (!t.kept_) continue;
        t.stamp_ = stamp;
        t.kept_ = 0;
        t.invalidateBelow(stamp);
    }
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parentOf(*this);
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parentOf(*this);
    // Parent yaw 90 and world yaw 120 leave local yaw 30.
    assignRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

glm::mat4 Transform::localMatrix() const {
    // Scale acts first, then rotation, then position: with scale 2, yaw 90 and position (5, 0, 0),
    // the point (1, 0, 0) lands at (5, 0, -2).
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // Within a micrometre of the target there is no usable direction to normalize, so the rotation
    // stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::quat lookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    const glm::vec3 f = glm::normalize(forwardIn);
    glm::vec3 r = glm::cross(upIn, f);
    // When up is parallel to forward, Z stands in for it: looking along +Y gives right -X and up
    // +Z. If forward lies along Z too, right becomes +X.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
