// Lights as each quality level shades them, seen from above a floor: a lamp's pool of
// light keeps its shape and brightness at every level (lower levels sum lights per
// vertex on the subdivided floor), and at High and above a spot's cone keeps its edge.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/render/screenshot.h"
#include "window_test_support.h"

namespace {

constexpr glm::ivec2 kWindow{320, 180};
constexpr float kEyeHeight = 6.f;

// Luminance (0..255) of the floor at x metres right of the centre, 5x5 pixels.
float floorAt(const engine::Pixels& shot, float x) {
    // A camera straight down with a 60 degree vertical view: half the height spans
    // 6 tan 30 metres of floor; pixels are square.
    const float metresPerPixel = kEyeHeight * std::tan(glm::radians(30.f)) / (kWindow.y * 0.5f);
    const int px = static_cast<int>(std::lround(kWindow.x * 0.5f + x / metresPerPixel)), py = kWindow.y / 2;
    float sum = 0.f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const glm::ivec4 c = shot.at(px + dx, py + dy);
            sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        }
    return sum / 25.f;
}

class LightingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        render_test::useOffscreenVideoUnlessSet();
        window_ = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
        if (!window_) GTEST_SKIP() << "no GL window";
    }

    // The floor lit by one light 2 m above its centre, drawn at a quality level.
    engine::Pixels shoot(engine::LightType type, int quality) {
        engine::Runtime runtime;
        runtime.registerScene(0, "Floor", [&](engine::Scene& s) {
            engine::Object& root = s.createObject("Root");
            engine::Material grey;
            grey.color = {0.8f, 0.8f, 0.8f, 1.f};
            engine::addPart(s, root, "Floor", engine::sharedBox(), {0.f, -0.05f, 0.f}, {8.f, 0.1f, 8.f},
                            grey);
            engine::Object& lamp = s.createObject("Lamp", &root);
            lamp.transform().setLocalPosition({0.f, 2.f, 0.f});
            lamp.transform().setLocalEulerAngles({90.f, 0.f, 0.f});  // spots point down
            auto& light = lamp.addComponent<engine::Light>();
            light.type = type;
            light.range = 5.f;
            light.spotAngle = 60.f;
            engine::Object& eye = s.createObject("Eye", &root);
            eye.transform().setLocalPosition({0.f, kEyeHeight, 0.f});
            eye.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
            auto& cam = eye.addComponent<engine::Camera>();
            cam.fieldOfView = 60.f;
            cam.ambient = glm::vec3(0.02f);
            cam.fogStart = 50.f;  // no fog: the light alone
            cam.fogEnd = 60.f;
        });
        runtime.loadSceneNow(0);
        auto renderer = engine::GlRenderer::create(quality);
        if (!renderer) return {};
        runtime.frame(1.f / 60.f);
        renderer->render(runtime.scene(), kWindow, 0.f);
        return engine::readFramebuffer(kWindow);
    }

    std::unique_ptr<engine::Window> window_;
};

TEST_F(LightingTest, ALampsPoolOfLightKeepsItsShapeAtEveryLevel) {
    // Between the floor's vertices (1 m apart) as well as on them.
    const float samples[] = {0.f, 0.5f, 1.5f, 2.f, 3.5f};
    const engine::Pixels reference = shoot(engine::LightType::Point, engine::GlRenderer::kMaxQuality);
    ASSERT_EQ(reference.width, kWindow.x);
    for (int q = 0; q <= engine::GlRenderer::kMaxQuality; ++q) {
        const engine::Pixels shot =
            q == engine::GlRenderer::kMaxQuality ? reference : shoot(engine::LightType::Point, q);
        float last = 256.f;
        for (float x : samples) {
            const float l = floorAt(shot, x), expected = floorAt(reference, x);
            EXPECT_LT(l, last) << "level " << q << ": the pool darkens outwards, at " << x << " m";
            EXPECT_NEAR(l, expected, 0.15f * expected + 3.f) << "level " << q << " at " << x << " m";
            last = l;
        }
        // Brighter under the lamp than 2 m aside, by the falloff and the slant (~2.2x).
        EXPECT_GT(floorAt(shot, 0.f), 1.8f * floorAt(shot, 2.f)) << "level " << q;
    }
}

TEST_F(LightingTest, ASpotsConeKeepsItsEdgeFromHighUp) {
    // A 60 degree cone from 2 m: full light within 0.5 m of the centre, none past 1.2 m.
    for (int q = 2; q <= engine::GlRenderer::kMaxQuality; ++q) {
        const engine::Pixels shot = shoot(engine::LightType::Spot, q);
        ASSERT_EQ(shot.width, kWindow.x);
        EXPECT_GT(floorAt(shot, 0.4f), 60.f) << "level " << q;
        EXPECT_LT(floorAt(shot, 1.4f), 8.f) << "level " << q << ": only the ambient light past the edge";
    }
}

}  // namespace
