/*
 * Turns local joint poses into skinning matrices and mixes poses joint by joint. skinMatrices
 * chains toMatrix results down the hierarchy, while blendInto applies blend to the joints both
 * poses have. The order of joints carries the hierarchy, so it must not be changed after loading.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Pose Skeleton::restPose() const {
    Pose pose;
    pose.reserve(joints.size());
    for (const Joint& j : joints) pose.push_back(j.rest);
    return pose;
}

int Skeleton::find(const std::string& name) const {
    for (std::size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == name) return static_cast<int>(i);
    return -1;
}

glm::mat4 toMatrix(const JointPose& p) {
    glm::mat4 m = glm::mat4_cast(p.rotation);
    // Scaling the rotation's columns equals rotation times scale: the scale acts first, along the
    // joint's own axes.
    m[0] *= p.scale.x;
    m[1] *= p.scale.y;
    m[2] *= p.scale.z;
    m[3] = glm::vec4(p.translation, 1.f);
    return m;
}

void Skeleton::skinMatrices(const Pose& pose, std::vector<glm::mat4>& out) const {
    out.resize(joints.size());
    // Model-space matrices first (parents come before children), then the bind.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const JointPose& local = i < pose.size() ? pose[i] : joints[i].rest;
        // A parent index that is not below i is treated as no parent, because its matrix has not
        // been computed yet.
        const int parent = joints[i].parent;
        out[i] = parent >= 0 && static_cast<std::size_t>(parent) < i ? out[static_cast<std::size_t>(parent)] * toMatrix(local)
                                                                     : toMatrix(local);
    }
    // This needs its own pass: a child multiplies by its parent's plain model-space matrix, which
    // must not yet contain the parent's inverse bind.
    for (std::size_t i = 0; i < joints.size(); ++i) out[i] = out[i] * joints[i].inverseBind;
}

JointPose blend(const JointPose& a, const JointPose& b, float weight) {
    // Weights outside 0 to 1 are clamped, so a blend does not overshoot either pose.
    const float w = std::clamp(weight, 0.f, 1.f);
    JointPose r;
    r.translation = glm::mix(a.translation, b.translation, w);
    r.scale = glm::mix(a.scale, b.scale, w);
    // q and -q are one rotation: flip b to a's side so the slerp takes the short way.
    const glm::quat q = glm::dot(a.rotation, b.rotation) < 0.f ? -b.rotation : b.rotation;
    r.rotation = glm::normalize(glm::slerp(a.rotation, q, w));
    return r;
}

void blendInto(Pose& a, const Pose& b, float weight) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) a[i] = blend(a[i], b[i], weight);
}

}  // namespace engine
