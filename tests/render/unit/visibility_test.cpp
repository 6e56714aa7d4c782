// Which lights a mesh gets: those whose range reaches its bounding sphere and, for a
// spot, whose cone does, strongest first within the budget; and which spheres reach
// into a box (what a camera in a closed room can see).
#include "engine/render/visibility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(LightChoice, SpotsReachOnlySpheresThatTouchTheirCone) {
    // A spot at the origin shining along +Z with a 60 degree cone, 10 m of range.
    LightInfo spot{.position = {0.f, 0.f, 0.f},
                   .range = 10.f,
                   .strength = 1.f,
                   .direction = {0.f, 0.f, 1.f},
                   .coneCosine = std::cos(glm::radians(30.f))};
    LightInfo point = spot;
    point.coneCosine = -2.f;
    struct Case {
        const char* what;
        Sphere sphere;
        bool spotReaches, pointReaches;
    } cases[] = {
        {"on the axis", {{0.f, 0.f, 5.f}, 0.1f}, true, true},
        {"around the apex", {{0.f, 0.f, -0.3f}, 0.5f}, true, true},
        {"just past the edge, overlapping it", {{3.f, 0.f, 5.f}, 0.5f}, true, true},  // 31 degrees out
        {"well past the edge", {{4.f, 0.f, 5.f}, 0.3f}, false, true},
        {"to the side", {{5.f, 0.f, 1.f}, 0.5f}, false, true},
        {"behind", {{0.f, 0.f, -2.f}, 0.5f}, false, true},
        {"beyond the range", {{0.f, 0.f, 12.f}, 1.f}, false, false},
    };
    std::vector<int> out;
    for (const Case& c : cases) {
        chooseLights({spot}, c.sphere, 4, out);
        EXPECT_EQ(out.size(), c.spotReaches ? 1u : 0u) << "spot, " << c.what;
        chooseLights({point}, c.sphere, 4, out);
        EXPECT_EQ(out.size(), c.pointReaches ? 1u : 0u) << "point, " << c.what;
    }
}

TEST(LightChoice, KeepsTheStrongestWithinTheBudget) {
    const std::vector<LightInfo> lights = {
        {.position = {6.f, 0.f, 0.f}, .range = 8.f, .strength = 1.f},   // far: weak at the sphere
        {.directional = true, .strength = 0.2f},                        // always reaches, ranks first
        {.position = {1.f, 0.f, 0.f}, .range = 8.f, .strength = 1.f},   // near
        {.position = {20.f, 0.f, 0.f}, .range = 8.f, .strength = 5.f},  // out of range
    };
    std::vector<int> out;
    chooseLights(lights, {{0.f, 0.f, 0.f}, 0.5f}, 2, out);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    chooseLights(lights, {{0.f, 0.f, 0.f}, 0.5f}, 8, out);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 0}));
    chooseLights(lights, {{0.f, 0.f, 0.f}, 0.5f}, 0, out);
    EXPECT_TRUE(out.empty());
}

TEST(Enclosure, ASphereReachesIntoABoxWhenItsNearestPointIsWithinItsRadius) {
    const glm::vec3 lo{0.f, 0.f, 0.f}, hi{4.f, 3.f, 6.f};
    struct Case {
        glm::vec3 center;
        float radius;
        bool touches;
    };
    for (const Case& c : {Case{{2.f, 1.f, 3.f}, 0.1f, true},      // inside
                          Case{{5.f, 1.f, 3.f}, 1.f, true},       // touching a face
                          Case{{5.f, 1.f, 3.f}, 0.9f, false},     // just short of it
                          Case{{5.f, 4.f, 7.f}, 1.8f, true},      // over a corner (1.73 away)
                          Case{{5.f, 4.f, 7.f}, 1.7f, false},     // short of the corner
                          Case{{-20.f, 1.f, 3.f}, 5.f, false}})  // the next room
        EXPECT_EQ(touchesBox({c.center, c.radius}, lo, hi), c.touches)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
}

}  // namespace
}  // namespace engine
