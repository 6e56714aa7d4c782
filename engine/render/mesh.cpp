/*
 * Builds vertex and index lists for the basic solids from a few generators: quad makes flat faces,
 * lathe spins a profile around Y and disc closes a cylinder's ends. quad and disc append to the
 * mesh they are given and number their indices from its current vertex count, while lathe starts a
 * new mesh, so cylinder calls lathe first and adds its caps after. Faces and caps do not share
 * vertices, which lets each side of a hard edge keep its own normal. The shared getters at the end
 * build a shape on the first call and return the same pointer afterwards.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// A face from corner o along u and v in a grid of cells (at least 1x1); texture
// coordinates span the whole face once.
void quad(Mesh& m, glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec3 n, glm::ivec2 cells = {1, 1}) {
    // A count of zero or less would divide by zero below or leave the face without triangles.
    cells = glm::max(cells, glm::ivec2(1));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= cells.y; ++j)
        for (int i = 0; i <= cells.x; ++i) {
            const glm::vec2 uv{static_cast<float>(i) / static_cast<float>(cells.x),
                               static_cast<float>(j) / static_cast<float>(cells.y)};
            m.vertices.push_back({o + u * uv.x + v * uv.y, n, uv});
        }
    // cross(u, v) must equal n for outward winding; flip the order otherwise.
    const bool outward = glm::dot(glm::cross(u, v), n) >= 0.f;
    // A row has one vertex more than it has cells. With cells {2, 1} and base 0, row is 3 and the
    // second cell gets a = 1, b = 2, c = 5, d = 4.
    const auto row = static_cast<std::uint32_t>(cells.x + 1);
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
            if (outward)
                m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
            else
                m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
}

// A surface of revolution around Y from a profile of (radius, y) points, bottom to top.
Mesh lathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // normals pairs with profile entry for entry. At least two points are needed: a single row
    // makes no triangles and turns rows - 1 into a zero divisor.
    Mesh m;
    segments = std::max(segments, 3);
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The last vertex of a row lies where the first does but carries u = 1 instead of 0.
        // Sharing one vertex would run the whole texture backwards through the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), si = std::sin(a);
            const glm::vec3 p{profile[r].x * c, profile[r].y, profile[r].x * si};
            // The tiny Y term keeps a zero normal from being divided by its own zero length; on
            // unit normals it is too small to matter.
            const glm::vec3 n = glm::normalize(glm::vec3(normals[r].x * c, normals[r].y, normals[r].x * si) +
                                               glm::vec3(0.f, 1e-6f, 0.f));
            m.vertices.push_back(
                {p, n, {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // Angle grows from +X towards +Z; outward winding is a, c, b.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

// A fan around a centre vertex. Turning from +X towards +Z gives a normal pointing down, so the
// upper cap lists b before a and the lower one a before b.
void disc(Mesh& m, float radius, float y, bool up, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    m.vertices.push_back({{0.f, y, 0.f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = center + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {center, b, a});
        else
            m.indices.insert(m.indices.end(), {center, a, b});
    }
}
}  // namespace

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added, so that the new indices skip what is already here: after a
    // 24-vertex box, index 3 becomes 27. other must be a different mesh, because the loops read it
    // while this one grows.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. It
    // needs an invertible matrix, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

namespace primitives {

// Each face takes the cell counts of the two axes it spans: c = {4, 1, 2} splits the top 4 by 2
// and the Z faces 4 by 1. quad settles the winding from the normal, so u and v may run either way.
Mesh box(glm::vec3 size, glm::ivec3 c) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    quad(m, {h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {1, 0, 0}, {c.z, c.y});
    quad(m, {-h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {-1, 0, 0}, {c.z, c.y});
    quad(m, {-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, {c.x, c.z});
    quad(m, {-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, -1, 0}, {c.x, c.z});
    quad(m, {h.x, -h.y, h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1}, {c.x, c.y});
    quad(m, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, {c.x, c.y});
    return m;
}

Mesh plane(glm::vec2 size) {
    Mesh m;
    quad(m, {-size.x * 0.5f, 0.f, -size.y * 0.5f}, {size.x, 0, 0}, {0, 0, size.y}, {0, 1, 0});
    return m;
}

Mesh cylinder(float radius, float height, int segments) {
    // lathe clamps only its own copy; without this line the caps could get fewer sides than the
    // wall.
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Mesh m = lathe({{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    disc(m, radius, h, true, segments);
    disc(m, radius, -h, false, segments);
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to +90 degrees, the bottom-to-top order lathe's winding relies on. The
        // cosine and sine give the unit normal and, times radius, the profile point.
        const float a = -kPi * 0.5f + kPi * static_cast<float>(r) / static_cast<float>(rings);
        normals.push_back({std::cos(a), std::sin(a)});
        profile.push_back(normals.back() * radius);
    }
    return lathe(profile, normals, segments);
}

Mesh capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 2);
    // Half the length of the straight wall: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, which leaves a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        normals.push_back({std::cos(a), std::sin(a)});
        profile.push_back(normals.back() * radius - glm::vec2(0.f, half));
    }
    // The equator comes a second time here, shifted up instead of down. The band lathe puts
    // between the two equator rows is the straight wall.
    for (int r = 0; r <= rings; ++r) {
        const float a = kPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        normals.push_back({std::cos(a), std::sin(a)});
        profile.push_back(normals.back() * radius + glm::vec2(0.f, half));
    }
    return lathe(profile, normals, segments);
}

}  // namespace primitives

// Full size 1, so a part's scale is its size in metres. addPart recognises a plain box by this
// very pointer.
MeshPtr sharedBox() {
    static const MeshPtr m = std::make_shared<const Mesh>(primitives::box());
    return m;
}
MeshPtr sharedCylinder() {
    static const MeshPtr m = std::make_shared<const Mesh>(primitives::cylinder());
    return m;
}
// The shared round shapes are what the figures, bulbs and handles are made of, small on
// screen and many: 12 sides keep them round in this light at a third of the triangles
// of the primitives' defaults (a software rasterizer pays for each one).
MeshPtr sharedSphere() {
    static const MeshPtr m = std::make_shared<const Mesh>(primitives::sphere(0.5f, 12, 8));
    return m;
}
// This shape is 2 tall and 1 across, so a part's Y scale is half its length while X and Z are its
// thickness.
MeshPtr sharedCapsule() {
    static const MeshPtr m = std::make_shared<const Mesh>(primitives::capsule(0.5f, 2.f, 12, 4));
    return m;
}
MeshPtr sharedPlane() {
    static const MeshPtr m = std::make_shared<const Mesh>(primitives::plane());
    return m;
}

}  // namespace engine
