// A skeleton and its poses, the data skeletal animation works on (no GL, no files).
//
// Joints come parents first: joint i's parent is -1 or an index below i, so one pass
// in order turns local poses into model-space matrices. A joint's local pose is a
// translation, rotation and scale relative to its parent (metres, unit quaternion);
// its inverse bind matrix takes the mesh's model space into the joint's space at rest.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

struct JointPose {
    glm::vec3 translation{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
};

using Pose = std::vector<JointPose>;  // one per joint of a skeleton

struct Joint {
    std::string name;
    int parent = -1;
    JointPose rest;
    glm::mat4 inverseBind{1.f};
};

struct Skeleton {
    std::vector<Joint> joints;

    Pose restPose() const;
    // -1 when no joint has that name.
    int find(const std::string& name) const;
    // The skinning matrices of a pose (model space of the skinned mesh): for each joint,
    // its model-space matrix times its inverse bind matrix. Joints the pose lacks keep
    // their rest pose.
    void skinMatrices(const Pose& pose, std::vector<glm::mat4>& out) const;
};

glm::mat4 toMatrix(const JointPose& p);
// a at 0, b at 1: translations and scales linearly, rotations by the shorter slerp.
JointPose blend(const JointPose& a, const JointPose& b, float weight);
// Blends b into a in place (poses of the same skeleton; extra joints of either are left).
void blendInto(Pose& a, const Pose& b, float weight);

}  // namespace engine
