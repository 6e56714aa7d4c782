// Box parts scaled past the lighting cell get a subdivided box, so that the lower
// quality levels, which sum lights per vertex, still show a lamp's pool of light.
#include "engine/render/models.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

TEST(Models, BoxPartsAreSubdividedToTheLightingCell) {
    Runtime runtime;
    runtime.registerScene(0, "Parts", [](Scene& s) {
        Object& root = s.createObject("Root");
        addPart(s, root, "Floor", sharedBox(), {}, {7.f, 0.1f, 3.f}, Material{});
        addPart(s, root, "OtherFloor", sharedBox(), {}, {6.6f, 0.2f, 2.5f}, Material{});
        addPart(s, root, "Leg", sharedBox(), {}, {0.06f, kLightingCell, 0.06f}, Material{});
        addPart(s, root, "Ball", sharedSphere(), {}, glm::vec3(5.f), Material{});
    });
    runtime.loadSceneNow(0);
    auto mesh = [&](const char* name) {
        return runtime.scene().findByName(name)->getComponent<MeshRenderer>()->mesh;
    };
    // 7 x 1 x 3 cells: +-X 3x1, +-Y 7x3, +-Z 7x1 quads.
    EXPECT_EQ(mesh("Floor")->triangleCount(), 2u * 2u * (3u + 21u + 7u));
    EXPECT_EQ(mesh("OtherFloor"), mesh("Floor"));  // the same subdivision shares one mesh
    EXPECT_EQ(mesh("Leg"), sharedBox());           // within one cell: the plain shared box
    EXPECT_EQ(mesh("Ball"), sharedSphere());       // other shapes are kept as given
    EXPECT_EQ(boxForScale({100.f, 1.f, 1.f})->triangleCount(), 2u * 2u * (1u + 32u + 32u));  // capped
}

}  // namespace
}  // namespace engine
