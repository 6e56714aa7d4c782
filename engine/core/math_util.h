// Small numeric helpers the game shares: smooth damp, move towards, angle wrapping,
// smooth step, values held on a grid of steps. Angles are in degrees; times in seconds.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float smoothStep01(float p) {
    return p * p * (3.f - 2.f * p);
}
// smoothStep01 of p clamped into 0..1.
inline float smoothStepClamped(float p) {
    return smoothStep01(clamp01(p));
}

// Time held on steps of 1/rate seconds: a flicker driven by it changes a few times a
// second instead of every frame, so the picture around it can be kept between steps.
inline float steppedTime(float seconds, float rate) {
    return std::floor(seconds * rate) / rate;
}

// value inside lo..hi (hi at least lo) on the grid of steps from lo (any value when
// step <= 0); a NaN reads as lo. Sliders and the settings they drive.
float steppedInRange(float value, float lo, float hi, float step);

// Steps current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Rotates by at most maxDegrees towards target, never past it.
glm::quat rotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees);

// An angle wrapped into [-180, 180).
float wrapAngle(float degrees);
// The short way from current to target, in [-180, 180).
float deltaAngle(float current, float target);

// Critically damped approach of current towards target. velocity is the caller's
// state, kept between frames, one per smoothed value. maxSpeed <= 0 means unlimited.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
// The same, for an angle in degrees: takes the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float dt);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

}  // namespace engine
