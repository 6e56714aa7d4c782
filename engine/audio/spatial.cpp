/*
 * Turns a source's settings and its place relative to the listener into a left and a right gain.
 * sourceGain() gathers the inputs, and spatialGain() multiplies volume, distance falloff,
 * directional pan and the source's fixed pan.
 */
#include "engine/audio/spatial.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace engine {

// Linear falloff: with a range of 2 to 10, distance 4 gives 1 - 2/8 = 0.75. The two early returns
// also keep equal limits from reaching the division.
float distanceAttenuation(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.f;
    if (distance >= maxDistance) return 0.f;
    return 1.f - (distance - minDistance) / (maxDistance - minDistance);
}

// The near side stays at 1 and only the far side fades: pan 0.5 gives about 0.71 left and 1 right.
StereoGain panGains(float pan) {
    pan = std::clamp(pan, -1.f, 1.f);
    const float far = std::cos(std::fabs(pan) * 1.5707963f);
    return pan < 0.f ? StereoGain{1.f, far} : StereoGain{far, 1.f};
}

StereoGain spatialGain(const SpatialInput& in) {
    // Without a listener the blend is 0, which cancels both falloff and direction, so the unset
    // listener position has no effect.
    const float blend = in.hasListener ? std::clamp(in.spatialBlend, 0.f, 1.f) : 0.f;
    const glm::vec3 offset = in.source - in.listener;
    const float distance = glm::length(offset);
    const float attenuation =
        1.f - blend + blend * distanceAttenuation(distance, in.minDistance, in.maxDistance);
    // Inside a small radius the direction is meaningless; the sound is "here".
    const float side = distance > 1e-3f ? glm::dot(offset / distance, in.listenerRight) : 0.f;
    // Scaled by the blend, so a half-positioned sound directly to the right pans only to 0.5.
    const StereoGain pan = panGains(side * blend);
    const float g = in.volume * attenuation;
    const StereoGain fixed = in.stereoPan != 0.f ? panGains(in.stereoPan) : StereoGain{};
    return {g * pan.left * fixed.left, g * pan.right * fixed.right};
}

StereoGain sourceGain(const AudioSource& source, const AudioListener* listener) {
    SpatialInput in{.volume = source.volume,
                    .spatialBlend = source.spatialBlend,
                    .minDistance = source.minDistance,
                    .maxDistance = source.maxDistance,
                    .source = source.object().transform().position(),
                    .stereoPan = source.stereoPan};
    if (listener) {
        in.listener = listener->object().transform().position();
        in.listenerRight = listener->object().transform().right();
    } else {
        in.hasListener = false;
    }
    return spatialGain(in);
}

}  // namespace engine
