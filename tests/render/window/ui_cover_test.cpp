// An opaque image over the whole window (the monitor's feed) hides the window's 3D
// view: the renderer then skips drawing it, while a camera whose picture the image
// shows still draws (and one whose picture nothing shows does not). A see-through
// image hides nothing. Flat or static layers over the whole window right over such an
// image are mixed in the image's own pass, as blending each over the last would leave
// them.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/models.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "window_test_support.h"

namespace {

constexpr glm::ivec2 kWindow{320, 180};

TEST(UiCover, AnOpaqueFullWindowImageHidesTheWindowsView) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    const glm::vec3 wall{0.9f, 0.3f, 0.1f}, panel{0.2f, 0.4f, 0.6f};
    struct Case {
        const char* what;
        std::string sprite;
        float alpha;
        int cameras;         // drawn this frame
        glm::vec3 expected;  // the window's centre, 0..1
    } cases[] = {
        // The feed camera draws only when its picture shows.
        {"opaque panel", "", 1.f, 0, panel},
        {"see-through panel", "", 0.5f, 1, 0.5f * wall + 0.5f * panel},
        {"the feed camera's picture", "feed", 1.f, 1, wall},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        runtime.registerScene(0, "Cover", [&](engine::Scene& s) {
            engine::Object& root = s.createObject("Root");
            engine::Material glow;
            glow.color = glm::vec4(wall, 1.f);
            glow.unlit = true;
            engine::addPart(s, root, "Wall", engine::sharedBox(), {0.f, 0.f, 5.f}, {40.f, 40.f, 0.1f}, glow);
            for (const char* target : {"", "feed"}) {
                engine::Object& eye = s.createObject("Eye", &root);
                auto& cam = eye.addComponent<engine::Camera>();
                cam.targetTexture = target;
                cam.fogStart = 50.f;
                cam.fogEnd = 60.f;
            }
            engine::Object& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>().stretch();
            engine::Object& image = s.createObject("Panel", &canvas);
            image.addComponent<engine::RectTransform>().stretch();
            auto& i = image.addComponent<engine::Image>();
            i.sprite = c.sprite;
            i.color = glm::vec4(c.sprite.empty() ? panel : glm::vec3(1.f), c.alpha);
        });
        auto renderer = render_test::drawFirstFrame(runtime, kWindow);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->stats().cameras, c.cameras) << c.what;
        const glm::ivec4 centre = engine::readFramebuffer(kWindow).at(kWindow.x / 2, kWindow.y / 2);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(centre[k], c.expected[k] * 255.f, 3.f) << c.what << " channel " << k;
    }
}

TEST(UiCover, LayersOverTheCoverMixInItsPassAsBlendingWould) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    const glm::vec3 cover{0.8f, 0.6f, 0.2f}, tint{0.1f, 0.2f, 0.9f}, dim{0.f, 0.f, 0.f};
    constexpr float kTint = 0.3f, kStatic = 0.08f, kDim = 0.5f;
    struct Case {
        const char* what;
        bool tintWhole;  // the tint covers the window, or only its left half
        int drawCalls;   // the cover alone (drawn without blending), then one per layer
    } cases[] = {
        {"every layer folds into the cover's pass", true, 1},
        {"a layer short of the window is drawn by itself, and so is all after it", false, 4},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        runtime.registerScene(0, "Layers", [&](engine::Scene& s) {
            engine::Object& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>().stretch();
            auto image = [&](const char* name, const char* sprite, glm::vec4 color, glm::vec2 max) {
                engine::Object& o = s.createObject(name, &canvas);
                o.addComponent<engine::RectTransform>().stretch({0.f, 0.f}, max);
                auto& i = o.addComponent<engine::Image>();
                i.sprite = sprite;
                i.color = color;
            };
            image("Cover", "", glm::vec4(cover, 1.f), {1.f, 1.f});
            image("Tint", "", glm::vec4(tint, kTint), {c.tintWhole ? 1.f : 0.5f, 1.f});
            image("Static", "static", glm::vec4(1.f, 1.f, 1.f, kStatic), {1.f, 1.f});
            image("Dim", "", glm::vec4(dim, kDim), {1.f, 1.f});
        });
        auto renderer = render_test::drawFirstFrame(runtime, kWindow);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->stats().drawCalls, c.drawCalls) << c.what;
        const engine::Pixels shown = engine::readFramebuffer(kWindow);
        // The static's brightness is anywhere from black to white.
        auto expectBetweenStaticExtremes = [&](glm::ivec2 at, glm::vec3 under, const char* where) {
            const glm::ivec4 got = shown.at(at.x, at.y);
            const glm::vec3 darkest = glm::mix(glm::mix(under, glm::vec3(0.f), kStatic), dim, kDim);
            const glm::vec3 brightest = glm::mix(glm::mix(under, glm::vec3(1.f), kStatic), dim, kDim);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(got[k], darkest[k] * 255.f - 2.f) << c.what << where << " channel " << k;
                EXPECT_LE(got[k], brightest[k] * 255.f + 2.f) << c.what << where << " channel " << k;
            }
        };
        const glm::vec3 tinted = glm::mix(cover, tint, kTint);
        expectBetweenStaticExtremes({kWindow.x / 4, kWindow.y / 2}, tinted, " left");
        expectBetweenStaticExtremes({kWindow.x * 3 / 4, kWindow.y / 2}, c.tintWhole ? tinted : cover, " right");
    }
}

// The static is a function of the time it is drawn at and of the scene's seed, nothing
// else: a fresh runtime and renderer draw the same static for the same two, another seed
// or the next of its 30 steps a second draws another.
TEST(UiCover, TheStaticFollowsItsTimeAndTheScenesSeed) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    const auto draw = [](std::uint64_t seed, float seconds) {
        engine::Runtime runtime({.seed = seed});
        runtime.registerScene(0, "Static", [](engine::Scene& s) {
            engine::Object& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>().stretch();
            engine::Object& o = s.createObject("Static", &canvas);
            o.addComponent<engine::RectTransform>().stretch();
            o.addComponent<engine::Image>().sprite = "static";
        });
        runtime.loadSceneNow(0);
        runtime.frame(1.f / 60.f);
        auto renderer = engine::GlRenderer::create(2);
        if (!renderer) return engine::Pixels{};
        renderer->render(runtime.scene(), kWindow, seconds);
        return engine::readFramebuffer(kWindow);
    };
    const engine::Pixels first = draw(4, 2.f);
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_TRUE(first.rgba == draw(4, 2.f).rgba) << "the same time and seed";
    EXPECT_FALSE(first.rgba == draw(5, 2.f).rgba) << "another seed";
    EXPECT_FALSE(first.rgba == draw(4, 2.f + 1.f / 30.f).rgba) << "the next step";
}

// The monitor's picture is drawn 30 times a second (of the time render() is given) below
// Ultra whatever the frame rate (at the 120 fps cap, every fourth frame), and on every
// frame at Ultra.
TEST(UiCover, TheFeedIsRedrawnByTimeNotByFrames) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    for (const auto& [quality, expected] : {std::pair{2, 30}, std::pair{3, 120}}) {
        engine::Runtime runtime;
        runtime.registerScene(0, "Feed", [&](engine::Scene& s) {
            engine::Object& root = s.createObject("Root");
            engine::Material wall;
            wall.color = {0.5f, 0.5f, 0.5f, 1.f};
            engine::addPart(s, root, "Wall", engine::sharedBox(), {0.f, 0.f, 5.f}, {40.f, 40.f, 0.1f}, wall);
            auto& cam = s.createObject("FeedEye", &root).addComponent<engine::Camera>();
            cam.targetTexture = "feed";
            cam.targetSize = {64, 36};
            engine::Object& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>().stretch();
            engine::Object& image = s.createObject("Feed", &canvas);
            image.addComponent<engine::RectTransform>().stretch();
            image.addComponent<engine::Image>().sprite = "feed";
        });
        runtime.loadSceneNow(0);
        auto renderer = engine::GlRenderer::create(quality);
        ASSERT_NE(renderer, nullptr);
        runtime.frame(1.f / 120.f);
        int drawn = 0;
        for (int frame = 0; frame < 120; ++frame) {
            renderer->render(runtime.scene(), kWindow, 1.f + static_cast<float>(frame) / 120.f);
            drawn += renderer->stats().cameras;
        }
        EXPECT_NEAR(drawn, expected, 1) << "quality " << quality;
    }
}

}  // namespace
