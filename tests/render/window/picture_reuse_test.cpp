// The window's 3D picture kept between frames: while nothing in view changes, only the
// surfaces that move by themselves (static, a live camera picture) are drawn again,
// and the frame comes out as a whole new drawing would; any change draws it all, into a
// smaller picture while things change, at full size once they have held still.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/picture_reuse.h"
#include "engine/render/render_quality.h"
#include "engine/render/screenshot.h"
#include "window_test_support.h"

namespace {

constexpr glm::ivec2 kWindow{320, 180};

void buildRoom(engine::Scene& s) {
    engine::Object& root = s.createObject("Root");
    engine::Material floor;
    floor.color = {0.6f, 0.55f, 0.5f, 1.f};
    floor.pattern = engine::TexturePattern::Tiles;
    engine::addPart(s, root, "Floor", engine::sharedBox(), {0.f, -0.05f, 3.f}, {6.f, 0.1f, 6.f}, floor);
    engine::Material box;
    box.color = {0.5f, 0.3f, 0.2f, 1.f};
    engine::addPart(s, root, "Crate", engine::sharedBox(), {-1.f, 0.4f, 3.f}, glm::vec3(0.8f), box);
    engine::Material screen;
    screen.color = {0.7f, 0.8f, 0.7f, 1.f};
    screen.staticNoise = 0.5f;
    engine::addPart(s, root, "Screen", engine::sharedBox(), {1.f, 0.6f, 3.f}, {0.6f, 0.45f, 0.02f}, screen);
    engine::Object& lamp = s.createObject("Lamp", &root);
    lamp.transform().setLocalPosition({0.f, 2.5f, 3.f});
    lamp.addComponent<engine::Light>().range = 6.f;
    engine::Object& eye = s.createObject("Eye", &root);
    eye.transform().setLocalPosition({0.f, 1.2f, 0.f});
    eye.transform().setLocalEulerAngles({15.f, 0.f, 0.f});
    eye.addComponent<engine::Camera>();
}

// Largest difference of any channel of any pixel.
int largestDifference(const engine::Pixels& a, const engine::Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

// Every 2x2 block of the window holds one colour: a picture of half the size doubled.
bool doubled(const engine::Pixels& p) {
    for (int y = 0; y + 1 < p.height; y += 2)
        for (int x = 0; x + 1 < p.width; x += 2)
            if (p.at(x, y) != p.at(x + 1, y) || p.at(x, y) != p.at(x, y + 1) || p.at(x, y) != p.at(x + 1, y + 1))
                return false;
    return true;
}

TEST(PictureReuse, AStillViewRedrawsOnlyWhatMovesByItselfAndMatchesAFreshDrawing) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::Runtime runtime;
    runtime.registerScene(0, "Room", buildRoom);
    runtime.loadSceneNow(0);
    runtime.frame(1.f / 60.f);
    auto kept = engine::GlRenderer::create(2);
    ASSERT_NE(kept, nullptr);
    // A fresh renderer draws every frame whole: what the kept picture must look like. The
    // static steps 30 times a second below Ultra (with the monitor's pictures), so the kept
    // renderer draws two frames at each time, the first one a step, and its most redrawn
    // counts.
    auto expectLikeFresh = [&](float seconds, const char* when) {
        kept->render(runtime.scene(), kWindow, seconds);
        int redrawn = kept->stats().redrawnPixels;
        kept->render(runtime.scene(), kWindow, seconds);
        redrawn = std::max(redrawn, kept->stats().redrawnPixels);
        const engine::Pixels shown = engine::readFramebuffer(kWindow);
        auto fresh = engine::GlRenderer::create(2);
        fresh->render(runtime.scene(), kWindow, seconds);
        // Within 2 of 255: a software rasterizer smooths the stretch in fixed point from
        // where each rectangle drawn again starts, a whole drawing from the window's corner.
        EXPECT_LE(largestDifference(shown, engine::readFramebuffer(kWindow)), 2) << when;
        return redrawn;
    };
    const int first = expectLikeFresh(0.f, "first frame");
    const int whole = kept->stats().sceneSize.x * kept->stats().sceneSize.y;
    EXPECT_EQ(first, whole);
    // Nothing changes between the steps of the static: nothing is drawn, in 3D or in the window.
    kept->render(runtime.scene(), kWindow, 0.02f);
    EXPECT_EQ(kept->stats().redrawnPixels, 0);
    EXPECT_EQ(kept->stats().composedPixels, 0);
    kept->render(runtime.scene(), kWindow, 0.02f);
    // Still: the static on the screen changes (30 times a second), nothing else.
    const int still = expectLikeFresh(0.1f, "still view, new static");
    EXPECT_GT(still, 0);
    EXPECT_LT(still, whole / 4);
    // Any change draws it all again, first into the smaller picture kept while things
    // change; once still for the settling time, at full size again, as a fresh drawing.
    // Until then only the static is drawn again, in the small picture, however many frames
    // come in that time (here a hundred a second).
    const glm::ivec2 small = engine::scaledSize(kWindow, engine::qualityProfile(2).movingScale);
    constexpr float kSettle = engine::PictureMemory::kSettleSeconds;
    float seconds = 0.2f;
    auto expectChangeThenSettle = [&](const char* when) {
        kept->render(runtime.scene(), kWindow, seconds);
        EXPECT_EQ(kept->stats().redrawnPixels, small.x * small.y) << when;
        EXPECT_EQ(kept->stats().composedPixels, kWindow.x * kWindow.y) << when;
        // The view holds still: the smaller picture is smoothed over the window.
        EXPECT_FALSE(doubled(engine::readFramebuffer(kWindow))) << when;
        for (float t = 0.01f; t < kSettle - 0.005f; t += 0.01f) {
            kept->render(runtime.scene(), kWindow, seconds + t);
            EXPECT_LT(kept->stats().redrawnPixels, small.x * small.y / 4) << when << ", still for " << t << " s";
        }
        seconds += kSettle + 0.01f;
        EXPECT_EQ(expectLikeFresh(seconds, when), whole) << when;
        EXPECT_LT(expectLikeFresh(seconds += 0.1f, "still again"), whole / 4) << when;
        seconds += 0.1f;
    };
    // A light that reaches the room changes.
    runtime.scene().findByName("Lamp")->getComponent<engine::Light>()->intensity = 0.5f;
    expectChangeThenSettle("dimmer lamp");
    // A mesh moves.
    runtime.scene().findByName("Crate")->transform().setLocalPosition({-1.2f, 0.4f, 3.f});
    expectChangeThenSettle("crate moved");
    // A mesh hidden.
    runtime.scene().findByName("Crate")->setActive(false);
    expectChangeThenSettle("crate hidden");
    // Changing on every frame (a turning view): the small picture each time.
    for (int i = 0; i < 3; ++i) {
        runtime.scene().findByName("Eye")->transform().setLocalEulerAngles({15.f, 2.f * (i + 1), 0.f});
        kept->render(runtime.scene(), kWindow, seconds);
        EXPECT_EQ(kept->stats().redrawnPixels, small.x * small.y) << "turn " << i;
        // Turning, at exactly half the window: doubled, not smoothed.
        EXPECT_TRUE(doubled(engine::readFramebuffer(kWindow))) << "turn " << i;
    }
}

}  // namespace
