// The pose a skinned mesh is drawn in: one matrix per joint of its skeleton, taking the
// mesh's own space at rest to its own space in the pose (the joint's model-space matrix
// times its inverse bind matrix, see engine/animation/skeleton.h). Whoever animates the
// mesh (engine/assets/model.h) owns the pose and shares it with the mesh's renderers;
// the GL backend moves the vertices by it on the GPU.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The skinning shader's joint budget: a mesh naming a joint past it is drawn at rest.
inline constexpr int kMaxSkinJoints = 64;

struct SkinPose {
    std::vector<glm::mat4> joints;
    // Changes whenever joints does, so a picture kept from the last frame is drawn again
    // exactly when the pose moved (picture_reuse.h).
    std::uint64_t version = 0;
    // A box holding every posed vertex, in the mesh's own space: what culling and the
    // picture's changed rectangles use instead of the mesh's box at rest.
    glm::vec3 boxMin{0.f}, boxMax{0.f};
};

}  // namespace engine
