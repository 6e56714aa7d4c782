// A camera standing in a closed room (the house cameras) skips what lies wholly outside
// the room: not drawn, and the picture the same as with everything drawn.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/models.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "window_test_support.h"

namespace {

constexpr glm::ivec2 kWindow{320, 180};

// The same scene is drawn twice, first with the camera's default enclosure and then with one set,
// and the two runs are compared.
TEST(Enclosure, ACameraInAClosedRoomSkipsWhatIsOutsideIt) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    engine::Pixels pictures[2];
    int culled[2] = {};
    for (int enclosed = 0; enclosed < 2; ++enclosed) {
        // A fresh runtime for each pass keeps the first scene out of the second.
        engine::Runtime runtime;
        runtime.registerScene(0, "Room", [&](engine::Scene& s) {
            engine::Object& root = s.createObject("Root");
            engine::Material wall;
            wall.color = {0.4f, 0.5f, 0.3f, 1.f};
            engine::addPart(s, root, "FarWall", engine::sharedBox(), {0.f, 1.5f, 4.f}, {6.f, 3.f, 0.1f}, wall);
            engine::Material glow;
            glow.color = {1.f, 0.f, 0.f, 1.f};
            glow.unlit = true;
            // Seen from the eye, this box is hidden behind the far wall but still lies in the
            // direction of view, so view culling alone would not drop it. Unlit red would stand
            // out if it showed.
            engine::addPart(s, root, "NextRoom", engine::sharedBox(), {0.f, 1.5f, 9.f}, {2.f, 2.f, 2.f}, glow);
            engine::Object& eye = s.createObject("Eye", &root);
            eye.transform().setLocalPosition({0.f, 1.5f, 0.f});
            auto& cam = eye.addComponent<engine::Camera>();
            if (enclosed) {
                // The bounds reach slightly past the wall, whose far side is at z = 4.05, so the
                // wall itself is kept. The next room starts at z = 8, wholly outside.
                cam.enclosureMin = {-3.1f, -0.1f, -1.1f};
                cam.enclosureMax = {3.1f, 3.1f, 4.1f};
            }
        });
        auto renderer = render_test::drawFirstFrame(runtime, kWindow);
        ASSERT_NE(renderer, nullptr);
        culled[enclosed] = renderer->stats().culled;
        pictures[enclosed] = engine::readFramebuffer(kWindow);
    }
    // Exactly one more object is skipped: the next room. A larger difference would mean the wall
    // was lost too.
    EXPECT_EQ(culled[1], culled[0] + 1);
    // Every byte must match, since skipping a hidden object may not alter the picture.
    EXPECT_EQ(pictures[0].rgba, pictures[1].rgba);
}

}  // namespace
