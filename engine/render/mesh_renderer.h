// Draws a mesh at its object's transform with a material. The mesh is shared (see
// mesh.h); the material is the renderer's own copy and may be changed every frame
// (a door light turning on changes its emission). A skinned mesh is drawn in its skin
// pose when it has one (the joints' matrices are shared with whoever animates it), else
// at rest.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skin_pose.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, Material mat) : mesh(std::move(m)), material(std::move(mat)) {}
    MeshPtr mesh;
    Material material;
    std::shared_ptr<const SkinPose> skin;
};

}  // namespace engine
