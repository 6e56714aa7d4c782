// Which meshes a camera can see and which lights reach them: bounding spheres, view
// frustum tests and the per-object light choice. Pure math on the CPU, no GL, so the
// 3D pass draws only what is on screen and shades each pixel with the few lights that
// can reach its object instead of looping over every light of the room.
//
// Spaces: a mesh's sphere is in its own space; worldSphere() moves it by an object's
// matrix (the radius grows by the largest axis scale, so it stays conservative).
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Mesh;

struct Sphere {
    glm::vec3 center{0.f};
    float radius = 0.f;  // metres
};

// The sphere around a mesh's vertices (centre of the bounding box); zero for no vertices.
Sphere boundingSphere(const Mesh& mesh);
Sphere worldSphere(const Sphere& local, const glm::mat4& localToWorld);

// Whether a sphere reaches into an axis-aligned box (touching counts).
bool touchesBox(const Sphere& s, glm::vec3 boxMin, glm::vec3 boxMax);

// The six planes of a view-projection matrix (OpenGL clip space), normals pointing in.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere is wholly outside one plane.
    bool intersects(const Sphere& s) const;

  private:
    std::array<glm::vec4, 6> planes_{};
};

// A light as the choice sees it: world position (ignored for directional), range in
// metres, intensity times the colour's brightest channel, and for a spot the unit
// direction it shines along with the cosine of its half angle (the cone's outer edge).
struct LightInfo {
    bool directional = false;
    glm::vec3 position{0.f};
    float range = 0.f;
    float strength = 0.f;
    glm::vec3 direction{0.f, 0.f, 1.f};
    float coneCosine = -2.f;  // below -1: no cone
};

// Indices into lights of at most budget lights that reach the sphere, strongest first
// (directional lights always reach; a point light when its range touches the sphere,
// a spot when its cone does too; the strength falls with the distance to the sphere's
// centre). Written into out, which is cleared first.
void chooseLights(const std::vector<LightInfo>& lights, const Sphere& object, int budget,
                  std::vector<int>& out);

}  // namespace engine
