// A model as loaded from a file: its parts (a mesh and a material each), the skeleton
// that moves its skinned parts and its animation clips. Plain CPU data; the meshes are
// shared pointers so that every figure made from one model shares one upload.
//
// Units and axes are the engine's: metres, Y up, the model's front towards +Z (glTF's
// own convention). A rigid part's vertices are in the model's space already; a skinned
// part's are in the space its skeleton's inverse bind matrices expect, and its vertex
// joints index the skeleton's joints.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct ModelPart {
    std::string name;
    MeshPtr mesh;
    Material material;
    // The part's material in each of the model's variants (by the variant's index), or
    // empty when the part looks the same in all of them.
    std::vector<Material> variants;
};

struct ModelAsset {
    std::vector<ModelPart> parts;
    Skeleton skeleton;
    std::vector<AnimationClip> clips;
    // The names of the model's material variants (outfits), in the file's order.
    std::vector<std::string> variants;

    std::size_t triangleCount() const;
    const AnimationClip* clip(const std::string& name) const;
};

}  // namespace engine
