// A clip of keyframes on a skeleton's joints, as glTF stores them: each channel moves
// one property (translation, rotation or scale) of one joint, with key times in seconds
// ascending and one value per key (rotations as quaternions x, y, z, w in a vec4).
//
// Sampling holds the first key before it and the last after it; between keys it is
// linear (rotations by slerp) or a step. Cubic-spline channels are sampled through
// their values alone, as linear (the loader keeps the middle of each triplet).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"

namespace engine {

struct AnimationChannel {
    enum class Path { Translation, Rotation, Scale };
    enum class Interpolation { Linear, Step };
    int joint = -1;
    Path path = Path::Rotation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz for translation and scale
};

struct AnimationClip {
    std::string name;
    float duration = 0.f;  // seconds: the last key time of every channel
    std::vector<AnimationChannel> channels;

    // Writes the clip at seconds into pose (joints without a channel are left as they
    // are). Times out of range are clamped; loop wraps them into the clip first.
    void sample(float seconds, Pose& pose, bool loop = false) const;
};

// One channel's value at seconds (clamped to its keys); a channel without keys gives
// fallback.
glm::vec4 sampleChannel(const AnimationChannel& channel, float seconds, glm::vec4 fallback);

}  // namespace engine
