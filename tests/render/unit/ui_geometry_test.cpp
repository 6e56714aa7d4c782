#include "engine/render/ui_geometry.h"

#include <gtest/gtest.h>

#include "engine/ads/simulated_ad_network.h"
#include "engine/render/ad_overlay.h"

namespace engine {
namespace {

TEST(UiGeometry, CanvasRectLandsOnWindowPixelsTopLeftOrigin) {
    // A 1280x720 window shows the 1920x1080 reference at 2/3.
    const Rect px = canvasRectToPixels({{300.f, 0.f}, {600.f, 150.f}}, 2.f / 3.f, {1280.f, 720.f});
    EXPECT_FLOAT_EQ(px.min.x, 200.f);
    EXPECT_FLOAT_EQ(px.max.x, 400.f);
    EXPECT_FLOAT_EQ(px.min.y, 620.f);  // the bottom of the canvas is the bottom of the window
    EXPECT_FLOAT_EQ(px.max.y, 720.f);
}

TEST(UiGeometry, FillCoversTheFilledShareOfTheRect) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::None, 0, true, 0.3f, 1.f},           {FillMethod::Horizontal, 0, true, 0.25f, 0.25f},
        {FillMethod::Horizontal, 1, true, 0.6f, 0.6f},    {FillMethod::Vertical, 0, true, 0.5f, 0.5f},
        {FillMethod::Vertical, 1, true, 1.f, 1.f},        {FillMethod::Horizontal, 0, true, 0.f, 0.f},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {FillMethod::Radial360, 0, true, 0.25f, 0.25f},
        {FillMethod::Radial360, 2, false, 0.5f, 0.5f},    {FillMethod::Radial360, 1, true, 0.75f, 0.75f},
        {FillMethod::Radial360, 3, true, 1.f, 1.f},       {FillMethod::Radial360, 0, true, 0.f, 0.f},
        {FillMethod::Vertical, 0, true, 1.7f, 1.f},  // amounts clamp into 0..1
    };
    const Rect square{{10.f, 20.f}, {110.f, 120.f}};
    const Rect tolerant{square.min - glm::vec2(1e-3f), square.max + glm::vec2(1e-3f)};
    for (const Case& c : cases) {
        const auto tris = fillGeometry(square, c.method, c.origin, c.clockwise, c.amount);
        EXPECT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(trianglesArea(tris), c.share * 10000.f, 1.f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        for (const UiVertex& v : tris) {
            EXPECT_TRUE(tolerant.contains(v.position));
            EXPECT_NEAR(v.uv.x, (v.position.x - 10.f) / 100.f, 1e-5f);
            EXPECT_NEAR(v.uv.y, (v.position.y - 20.f) / 100.f, 1e-5f);
        }
    }
}

TEST(UiGeometry, FillStartsAtItsOrigin) {
    const Rect r{{0.f, 0.f}, {200.f, 100.f}};
    // Horizontal from the right keeps the right edge; vertical from the top keeps the top.
    for (const UiVertex& v : fillGeometry(r, FillMethod::Horizontal, 1, true, 0.3f))
        EXPECT_GE(v.position.x, 140.f - 1e-3f);
    for (const UiVertex& v : fillGeometry(r, FillMethod::Vertical, 1, true, 0.3f))
        EXPECT_GE(v.position.y, 70.f - 1e-3f);
    // A clockwise quarter from the bottom sweeps the lower left (y up), anticlockwise the lower right.
    for (const UiVertex& v : fillGeometry(r, FillMethod::Radial360, 0, true, 0.25f))
        EXPECT_LE(v.position.x, 100.f + 1e-3f);
    for (const UiVertex& v : fillGeometry(r, FillMethod::Radial360, 0, false, 0.25f))
        EXPECT_GE(v.position.x, 100.f - 1e-3f);
}

TEST(UiGeometry, ADiscAndARingStayInsideTheirEllipse) {
    const Rect r{{100.f, 100.f}, {400.f, 300.f}};  // 300 x 200: semi-axes 150 and 100
    constexpr float kPi = 3.14159265f;
    const auto disc = shapeGeometry(r, ImageShape::Disc, 0.1f, 64);
    EXPECT_NEAR(trianglesArea(disc), kPi * 150.f * 100.f, 0.01f * kPi * 150.f * 100.f);
    // A ring a tenth of the shorter side wide: the band between semi-axes (150, 100) and (130, 80).
    const auto ring = shapeGeometry(r, ImageShape::Ring, 0.1f, 64);
    EXPECT_NEAR(trianglesArea(ring), kPi * (150.f * 100.f - 130.f * 80.f), 0.02f * kPi * 150.f * 100.f);
    for (const auto* shape : {&disc, &ring})
        for (const UiVertex& v : *shape) {
            const glm::vec2 d = (v.position - r.center()) / glm::vec2(150.f, 100.f);
            EXPECT_LE(glm::dot(d, d), 1.f + 1e-4f);
        }
    EXPECT_EQ(trianglesArea(shapeGeometry(r, ImageShape::Rect, 0.1f)), 300.f * 200.f);
}

}  // namespace
}  // namespace engine

// The ad overlay's countdown: the seconds left, rounded up, put where the text's "{}"
// stands, in whatever language the texts come in; English when the game gives none.
TEST(AdOverlayText, TheCountdownFillsTheSecondsIntoTheGivenText) {
    engine::AdOverlayTexts english;
    EXPECT_EQ(engine::adCountdownText(3.2f, true, english), "Reward in 4 s");
    EXPECT_EQ(engine::adCountdownText(0.f, false, english), "Close the ad");
    engine::AdOverlayTexts russian;
    russian.text = [](std::string_view key) -> std::string {
        return key == "ad_reward_in" ? "Награда через {} с" : "";
    };
    EXPECT_EQ(engine::adCountdownText(1.5f, true, russian), "Награда через 2 с");
    EXPECT_EQ(engine::adCountdownText(2.f, false, russian), "Closes in 2 s")
        << "a missing text stays English";
}
