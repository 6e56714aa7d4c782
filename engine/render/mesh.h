// Triangle meshes built from primitives in code: box, cylinder, sphere, capsule and
// plane. A mesh is plain CPU data (positions, normals, texture coordinates, indices);
// the GL backend uploads it once per Mesh object and keeps the upload as long as the
// mesh lives, so share one std::shared_ptr<const Mesh> between renderers.
//
// Units are metres in the object's own space (Y up, +Z forward). Every primitive is
// centred on the origin; triangles wind so that cross(b - a, c - a) points outwards.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // A skinned mesh's, one per vertex (else both empty): the four joints that move the
    // vertex (indices into its skeleton) and their weights, summing to 1.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;

    bool skinned() const { return !joints.empty() && joints.size() == vertices.size() && weights.size() == vertices.size(); }

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends another mesh moved by a matrix (for composite static models; skins are
    // not carried).
    void append(const Mesh& other, const glm::mat4& transform);
};

using MeshPtr = std::shared_ptr<const Mesh>;

namespace primitives {
// A box of the given full size; texture coordinates span each face once. Each face
// is a grid of cells along the box's axes (at least one), so that lights summed per
// vertex have vertices to fall on.
Mesh box(glm::vec3 size = {1.f, 1.f, 1.f}, glm::ivec3 cells = {1, 1, 1});
// A plane in XZ facing +Y.
Mesh plane(glm::vec2 size = {1.f, 1.f});
// Along Y, height full; segments around (at least 3).
Mesh cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
Mesh sphere(float radius = 0.5f, int segments = 16, int rings = 10);
// Along Y, height full including the caps (at least 2 * radius).
Mesh capsule(float radius = 0.5f, float height = 2.f, int segments = 16, int rings = 8);
}  // namespace primitives

// Shared instances of the common shapes, built once.
MeshPtr sharedBox();
MeshPtr sharedCylinder();
MeshPtr sharedSphere();
MeshPtr sharedCapsule();
MeshPtr sharedPlane();

}  // namespace engine
