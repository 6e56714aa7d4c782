// Forward declarations of engine/render/: meshes, materials, lights, cameras and the
// renderer. Include this instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class Camera;
class GlRenderer;
struct RenderStats;
class Light;
struct Material;
struct Mesh;
class MeshRenderer;
struct Pixels;

}  // namespace engine
