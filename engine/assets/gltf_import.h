// Loads a binary glTF 2.0 model (.glb): the triangle meshes of its default scene, their
// materials (base colour factor and texture, halved to at most kMaxImageSide a side;
// emission with its strength), the first skin (its joints and every node above them
// become the skeleton, parents first) and every animation's translation, rotation and
// scale channels on those joints, and the material variants (KHR_materials_variants:
// the variants' names and, per primitive, its material in each variant).
//
// A file that is missing, damaged or beyond what the renderer draws (more joints than
// kMaxModelJoints, no triangles) logs one line naming the file and gives nullopt: the
// caller keeps its fallback. Nothing here throws or aborts on bad data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/model_asset.h"
#include "engine/render/skin_pose.h"

namespace engine {

// The skinning shader's joint budget.
inline constexpr int kMaxModelJoints = kMaxSkinJoints;

std::optional<ModelAsset> loadModel(const std::string& path);
// The same from the file's bytes; name is for the log line.
std::optional<ModelAsset> loadModelFromMemory(const std::vector<std::uint8_t>& bytes,
                                              const std::string& name);

}  // namespace engine
