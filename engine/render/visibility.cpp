/*
 * Boils meshes down to bounding spheres, then answers what those spheres meet: the view frustum, a
 * box, or the lights worth shading with. A sphere is built in mesh space, moved by the object's
 * matrix, and from then on stands in for the mesh. No function keeps state between calls except
 * Frustum, which holds its six planes from construction on.
 */
#include "engine/render/visibility.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

Sphere boundingSphere(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    glm::vec3 lo = mesh.vertices.front().position, hi = lo;
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    Sphere s{(lo + hi) * 0.5f, 0.f};
    for (const Vertex& v : mesh.vertices) s.radius = std::max(s.radius, glm::length(v.position - s.center));
    return s;
}

Sphere worldSphere(const Sphere& local, const glm::mat4& m) {
    // The first three columns are where the matrix sends the unit axes, so their lengths are the
    // axis scales. Squared lengths are compared so that one root is enough: scales 1, 2 and 3 give
    // max(1, 4, 9) = 9, and the radius grows by 3.
    const float scale = std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
    return {glm::vec3(m * glm::vec4(local.center, 1.f)), local.radius * scale};
}

Frustum::Frustum(const glm::mat4& vp) {
    // Rows of the matrix (glm is column-major): clip = row_i . p.
    auto row = [&](int i) { return glm::vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    // A point is in view when -w <= x <= w, and likewise for y and z. Each half of that is one
    // plane, such as w + x >= 0, positive on the inside, which is the sign intersects() counts on.
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : planes_) {
        // Dividing by the normal's length turns the plane equation into a true distance, which
        // intersects() can compare with a radius.
        const float len = glm::length(glm::vec3(p));
        if (len > 0.f) p /= len;
    }
}

bool Frustum::intersects(const Sphere& s) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), s.center) + p.w < -s.radius) return false;
    return true;
}

namespace {

// Whether a sphere reaches into a spot's cone: its centre within its radius of the cone
// (the distance to the cone's side, measured square to it) and not wholly behind the
// apex.
bool coneTouches(const LightInfo& l, const Sphere& s) {
    const glm::vec3 v = s.center - l.position;
    const float along = glm::dot(v, l.direction);
    if (along < -s.radius) return false;
    // The clamp keeps 1 - cosine * cosine from going negative under the root.
    const float cosine = std::clamp(l.coneCosine, -1.f, 1.f), sine = std::sqrt(1.f - cosine * cosine);
    const float across = std::sqrt(std::max(glm::dot(v, v) - along * along, 0.f));
    // With cosine 0.8, sine 0.6, along 4 and across 3 this is 2.4 - 2.4 = 0: the centre lies right
    // on the cone's side. Inside the cone it is negative.
    return cosine * across - sine * along <= s.radius;
}

}  // namespace

bool touchesBox(const Sphere& s, glm::vec3 boxMin, glm::vec3 boxMax) {
    // A centre inside the box is its own nearest point, so the distance is 0 and even a zero
    // radius touches.
    const glm::vec3 nearest = glm::clamp(s.center, boxMin, boxMax);
    const glm::vec3 d = s.center - nearest;
    return glm::dot(d, d) <= s.radius * s.radius;
}

void chooseLights(const std::vector<LightInfo>& lights, const Sphere& object, int budget,
                  std::vector<int>& out) {
    out.clear();
    if (budget <= 0) return;
    struct Pick {
        float score;
        int index;
    };
    Pick picks[64];
    int n = 0;
    for (int i = 0; i < static_cast<int>(lights.size()) && n < 64; ++i) {
        const LightInfo& l = lights[static_cast<std::size_t>(i)];
        if (l.strength <= 0.f) continue;
        // A light with a position scores at most its plain strength, so the factor puts a
        // directional light first unless the other is over 1000 times stronger.
        float score = l.strength * 1000.f;
        if (!l.directional) {
            const float d = glm::length(l.position - object.center);
            const float reach = d - object.radius;
            if (reach >= l.range) continue;
            if (l.coneCosine >= -1.f && !coneTouches(l, object)) continue;
            // Falloff of the nearest point of the sphere, as the shader's (1 - d/range)^2.
            const float x = 1.f - std::max(reach, 0.f) / l.range;
            // At distance 6 from an object of radius 1, with range 10, reach is 5, x is 0.5 and
            // the score is a quarter of the strength.
            score = l.strength * x * x;
        }
        picks[n++] = {score, i};
    }
    const int keep = std::min(n, budget);
    // Ties go to the lower index, so equal lights do not trade places between calls.
    std::partial_sort(picks, picks + keep, picks + n, [](const Pick& a, const Pick& b) {
        return a.score != b.score ? a.score > b.score : a.index < b.index;
    });
    for (int i = 0; i < keep; ++i) out.push_back(picks[i].index);
}

}  // namespace engine
