/*
 * Evaluates keyframed channels at one moment and writes the results into a pose.
 * AnimationClip::sample brings the time into the clip when looping, then passes each channel to
 * sampleChannel with the pose's present value as fallback, so a channel without keys leaves its
 * property alone. Rotations travel as vec4 and become quaternions only for blending and storing.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

glm::vec4 sampleChannel(const AnimationChannel& c, float seconds, glm::vec4 fallback) {
    // Only keys with both a time and a value count, so lists of unequal length are not read past
    // the shorter one.
    const std::size_t n = std::min(c.times.size(), c.values.size());
    if (n == 0) return fallback;
    // The negated comparison also sends a NaN time to the first key instead of into the search.
    if (n == 1 || !(seconds > c.times.front())) return c.values.front();
    if (seconds >= c.times[n - 1]) return c.values[n - 1];
    // The first key after seconds; binary search, clips have a few hundred keys.
    const auto end = c.times.begin() + static_cast<std::ptrdiff_t>(n);
    const std::size_t hi = static_cast<std::size_t>(std::upper_bound(c.times.begin(), end, seconds) - c.times.begin());
    // The time is past the first key and before the last here, so hi lies in 1 to n - 1 and lo is
    // valid.
    const std::size_t lo = hi - 1;
    if (c.interpolation == AnimationChannel::Interpolation::Step) return c.values[lo];
    const float span = c.times[hi] - c.times[lo];
    // With keys at 1 s and 3 s, a time of 1.5 s gives t = 0.25.
    const float t = span > 0.f ? (seconds - c.times[lo]) / span : 0.f;
    if (c.path != AnimationChannel::Path::Rotation) return glm::mix(c.values[lo], c.values[hi], t);
    JointPose a, b;
    a.rotation = toQuat(c.values[lo]);
    b.rotation = toQuat(c.values[hi]);
    const glm::quat q = blend(a, b, t).rotation;
    return {q.x, q.y, q.z, q.w};
}

void AnimationClip::sample(float seconds, Pose& pose, bool loop) const {
    if (loop && duration > 0.f) {
        seconds = std::fmod(seconds, duration);
        // fmod keeps the sign of its input: -0.5 s in a 2 s clip stays -0.5 and becomes 1.5 here.
        if (seconds < 0.f) seconds += duration;
    }
    for (const AnimationChannel& c : channels) {
        if (c.joint < 0 || static_cast<std::size_t>(c.joint) >= pose.size()) continue;
        JointPose& p = pose[static_cast<std::size_t>(c.joint)];
        switch (c.path) {
        case AnimationChannel::Path::Translation:
            p.translation = glm::vec3(sampleChannel(c, seconds, glm::vec4(p.translation, 0.f)));
            break;
        case AnimationChannel::Path::Scale:
            p.scale = glm::vec3(sampleChannel(c, seconds, glm::vec4(p.scale, 0.f)));
            break;
        case AnimationChannel::Path::Rotation: {
            const glm::quat& r = p.rotation;
            p.rotation = glm::normalize(toQuat(sampleChannel(c, seconds, {r.x, r.y, r.z, r.w})));
            break;
        }
        }
    }
}

}  // namespace engine
