#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_gen.h"

namespace engine {
namespace {

TEST(CameraMath, ViewMirrorsTheEnginesForwardIntoGlEyeSpace) {
    // A camera at (1, 2, 3) turned 90 degrees to the right (+Z forward becomes +X).
    glm::mat4 world = glm::mat4_cast(quatFromEuler({0.f, 90.f, 0.f}));
    world[3] = glm::vec4(1.f, 2.f, 3.f, 1.f);
    const glm::mat4 view = viewFromWorld(world);
    const glm::vec4 ahead = view * glm::vec4(6.f, 2.f, 3.f, 1.f);  // 5 m in front
    EXPECT_NEAR(ahead.z, -5.f, 1e-4f);                             // GL looks down -Z
    EXPECT_NEAR(ahead.x, 0.f, 1e-4f);
    const glm::vec4 right = view * glm::vec4(1.f, 2.f, 3.f, 1.f) +
                            view * glm::vec4(glm::vec3(world * glm::vec4(1, 0, 0, 0)), 0.f);
    EXPECT_NEAR(right.x, 1.f, 1e-4f);  // the camera's right stays +X on screen
    const glm::vec4 up = view * glm::vec4(1.f, 3.f, 3.f, 1.f);
    EXPECT_NEAR(up.y, 1.f, 1e-4f);
}

TEST(CameraMath, ViewportsAreClampedPixelRects) {
    struct Case {
        Rect r;
        glm::ivec4 px;
    } cases[] = {
        {{{0.f, 0.f}, {1.f, 1.f}}, {0, 0, 1280, 720}},
        {{{0.5f, 0.f}, {1.f, 0.5f}}, {640, 0, 640, 360}},
        {{{-1.f, 0.25f}, {0.25f, 2.f}}, {0, 180, 320, 540}},
        {{{0.6f, 0.6f}, {0.2f, 0.2f}}, {768, 432, 0, 0}},  // inverted: empty, never negative
    };
    for (const Case& c : cases) EXPECT_EQ(viewportPixels(c.r, {1280, 720}), c.px);
}

TEST(Primitives, TrianglesWindOutwardsWithUnitNormals) {
    const std::pair<const char*, Mesh> meshes[] = {
        {"box", primitives::box({1.f, 2.f, 3.f})},
        {"subdivided box", primitives::box({1.f, 2.f, 3.f}, {2, 3, 4})},
        {"cylinder", primitives::cylinder(0.5f, 2.f, 12)},
        {"sphere", primitives::sphere(1.f, 12, 8)},
        {"capsule", primitives::capsule(0.4f, 2.f, 12, 6)}};
    for (const auto& [name, m] : meshes) {
        ASSERT_GT(m.triangleCount(), 0u) << name;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                            c = m.vertices[m.indices[i + 2]].position;
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-7f) continue;  // the pole rows of a sphere are degenerate
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.f), 0.f) << name << " triangle " << i / 3;
        }
        for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f) << name;
    }
    const Mesh p = primitives::plane({2.f, 4.f});
    const glm::vec3 n = glm::cross(p.vertices[p.indices[1]].position - p.vertices[p.indices[0]].position,
                                   p.vertices[p.indices[2]].position - p.vertices[p.indices[0]].position);
    EXPECT_GT(n.y, 0.f);  // a plane faces up
}

// Subdivision is for lights summed per vertex: the surface, its normals and where the
// texture falls must stay those of the plain box.
TEST(Primitives, SubdividedBoxKeepsThePlainBoxSurfaceAndTexture) {
    const glm::vec3 size{2.f, 1.f, 4.f};
    const Mesh plain = primitives::box(size), fine = primitives::box(size, {2, 1, 4});
    EXPECT_EQ(plain.triangleCount(), 12u);
    // Cells per face: +-X 4x1, +-Y 2x4, +-Z 2x1.
    EXPECT_EQ(fine.triangleCount(), 2u * 2u * (4u + 8u + 2u));
    auto area = [](const Mesh& m) {
        float a = 0.f;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                            r = m.vertices[m.indices[i + 2]].position;
            a += 0.5f * glm::length(glm::cross(q - p, r - p));
        }
        return a;
    };
    EXPECT_NEAR(area(fine), area(plain), 1e-4f);
    EXPECT_NEAR(area(fine), 2.f * (2.f * 1.f + 2.f * 4.f + 1.f * 4.f), 1e-4f);
    // Texture coordinates are linear across each face: interpolating the plain box's
    // corners at any vertex of the fine box gives that vertex's coordinates.
    for (const Vertex& v : fine.vertices) {
        std::vector<const Vertex*> corners;
        for (const Vertex& c : plain.vertices)
            if (c.normal == v.normal) corners.push_back(&c);
        ASSERT_EQ(corners.size(), 4u);
        const glm::vec3 o = corners[0]->position;
        glm::vec3 axisU{0.f}, axisV{0.f};
        glm::vec2 uvU{0.f}, uvV{0.f};
        for (const Vertex* c : corners) {  // corners one edge away from the first
            const glm::vec2 duv = c->uv - corners[0]->uv;
            if (std::abs(glm::length(duv) - 1.f) > 1e-4f) continue;
            (glm::length(axisU) == 0.f ? axisU : axisV) = c->position - o;
            (glm::length(uvU) == 0.f ? uvU : uvV) = duv;
        }
        const glm::vec3 d = v.position - o;
        const glm::vec2 expected = corners[0]->uv + uvU * (glm::dot(d, axisU) / glm::dot(axisU, axisU)) +
                                   uvV * (glm::dot(d, axisV) / glm::dot(axisV, axisV));
        EXPECT_NEAR(v.uv.x, expected.x, 1e-4f);
        EXPECT_NEAR(v.uv.y, expected.y, 1e-4f);
    }
}

TEST(GeneratedTextures, AreDeterministicPowerOfTwoAndPatterned) {
    for (TexturePattern p :
         {TexturePattern::Noise, TexturePattern::Wood, TexturePattern::Tiles, TexturePattern::Bricks}) {
        const TextureImage a = generateTexture(p, 100), b = generateTexture(p, 100);
        EXPECT_EQ(a.width, 64);
        EXPECT_EQ(a.rgba, b.rgba);
        int lo = 255, hi = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            lo = std::min<int>(lo, a.rgba[i]), hi = std::max<int>(hi, a.rgba[i]);
        EXPECT_GT(hi - lo, 20) << static_cast<int>(p);
    }
}

TEST(GeneratedTextures, MipChainHalvesToOneTexelAndAveragesEachSquare) {
    // A 4x4 image whose red is the texel's index and whose other channels are flat.
    TextureImage base{4, 4, std::vector<std::uint8_t>(64)};
    for (int i = 0; i < 16; ++i) {
        base.rgba[i * 4] = static_cast<std::uint8_t>(i * 16);
        base.rgba[i * 4 + 1] = 7;
        base.rgba[i * 4 + 2] = 0;
        base.rgba[i * 4 + 3] = 255;
    }
    const std::vector<TextureImage> levels = mipChain(base);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].rgba, base.rgba);
    EXPECT_EQ(levels[1].width, 2);
    EXPECT_EQ(levels[2].width, 1);
    // Level 1's first texel: the mean of texels 0, 1, 4 and 5 (0, 16, 64, 80 -> 40).
    const std::vector<int> red1 = {levels[1].rgba[0], levels[1].rgba[4], levels[1].rgba[8], levels[1].rgba[12]};
    EXPECT_EQ(red1, (std::vector<int>{40, 72, 168, 200}));
    EXPECT_EQ(levels[2].rgba, (std::vector<std::uint8_t>{120, 7, 0, 255}));

    // The shipped patterns keep their mean brightness all the way down.
    const std::vector<TextureImage> wood = mipChain(generateTexture(TexturePattern::Wood, 256));
    ASSERT_EQ(wood.size(), 9u);
    double mean = 0.0;
    for (std::size_t i = 0; i < wood[0].rgba.size(); i += 4) mean += wood[0].rgba[i];
    mean /= 256.0 * 256.0;
    EXPECT_NEAR(wood.back().rgba[0], mean, 1.5);

    // Not a square power of two: left as it is, alone.
    const std::vector<TextureImage> odd = mipChain(TextureImage{3, 2, std::vector<std::uint8_t>(24, 9)});
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].width, 3);
}

TEST(GeneratedTextures, AModelsImagePastTheLargestSideIsHalvedUntilItFits) {
    struct Row {
        glm::ivec2 size, fits;
    } rows[] = {
        {{1024, 1024}, {1024, 1024}},  // at the limit: as it is
        {{4096, 2048}, {1024, 512}},
        {{3000, 900}, {750, 225}},
        {{2049, 1}, {1024, 1}},  // a side never goes below one texel
    };
    for (const Row& r : rows) {
        TextureImage image{r.size.x, r.size.y,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(r.size.x) * r.size.y * 4, 200)};
        const TextureImage fit = shrinkToFit(std::move(image));
        EXPECT_EQ(glm::ivec2(fit.width, fit.height), r.fits) << r.size.x << "x" << r.size.y;
        ASSERT_EQ(fit.rgba.size(), static_cast<std::size_t>(fit.width) * fit.height * 4);
        EXPECT_EQ(fit.rgba.back(), 200);  // a flat image stays flat, odd edges too
    }
}

}  // namespace
}  // namespace engine
