/*
 * Moves numbers, vectors, rotations and angles towards a target, and holds values in a range, on a
 * grid or within one turn. smoothDampAngle only shifts its target through deltaAngle and
 * wrapAngle, then leaves the damping to the scalar smoothDamp. Both smoothDamp overloads rewrite
 * the caller's velocity, which has to come back on the next call.
 */
#include "engine/core/math_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float steppedInRange(float value, float lo, float hi, float step) {
    hi = std::max(lo, hi);
    if (!(value >= lo)) return lo;  // NaN too
    if (value >= hi) return hi;
    // Steps are counted from lo, and the last can pass hi: with 0..1 and step 0.6, 0.95 rounds to
    // 1.2 and is cut to 1.
    if (step > 0.f) value = std::min(hi, lo + std::round((value - lo) / step) * step);
    return value;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta / distance * maxDistance;
}

glm::quat rotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence fabs; rounding can lift the dot
    // above 1, where acos gives NaN. The dot is the cosine of half the angle: 0.7071 means 90
    // degrees.
    const float d = std::min(1.f, std::fabs(glm::dot(current, target)));
    const float angle = glm::degrees(2.f * std::acos(d));
    if (angle <= maxDegrees || angle == 0.f) return target;
    return glm::slerp(current, target, maxDegrees / angle);
}

float wrapAngle(float degrees) {
    // fmod leaves a value under a turn as it is, bit for bit: most angles wrapped are.
    float d = std::fabs(degrees) < 360.f ? degrees : std::fmod(degrees, 360.f);
    // d is within one turn here, so a single correction is enough: 190 becomes -170, and 180
    // becomes -180.
    if (d < -180.f) d += 360.f;
    if (d >= 180.f) d -= 360.f;
    return d;
}

float deltaAngle(float current, float target) {
    return wrapAngle(target - current);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Close to exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed > 0.f ? maxSpeed * smoothTime : std::numeric_limits<float>::infinity();
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // Going from 0 to 10, a result of 10.2 makes both sides true: it is cut to 10 and the velocity
    // dropped, so the value does not swing past.
    if ((originalTarget - current > 0.f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.f;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float dt) {
    // From 350 to 10 the target becomes 370, so the result is not wrapped.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const glm::vec3 originalTarget = target;
    if (maxSpeed > 0.f) {
        const float maxChange = maxSpeed * smoothTime;
        const float len = glm::length(change);
        // Shortens the vector as a whole, so the limit keeps its direction.
        if (len > maxChange) change = change / len * maxChange;
    }
    const glm::vec3 clampedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    glm::vec3 result = clampedTarget + (change + temp) * k;
    if (glm::dot(originalTarget - current, result - originalTarget) > 0.f) {
        result = originalTarget;
        velocity = glm::vec3(0.f);
    }
    return result;
}

}  // namespace engine
