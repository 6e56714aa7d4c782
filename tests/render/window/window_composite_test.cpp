// The window put together again only where it changed: after any change of the UI (a
// new text, an element moved, hidden or added) the window shows what a whole new
// drawing shows, and a frame in which nothing changed puts nothing together again.
// Both for a window that is swapped (its whole picture written every shown frame) and
// for one that keeps its picture (only the changed rectangles written into it).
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

int largestDifference(const engine::Pixels& a, const engine::Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

engine::Object& addImage(engine::Scene& s, engine::Object& canvas, const char* name, glm::vec2 position,
                         glm::vec4 color) {
    engine::Object& o = s.createObject(name, &canvas);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = position;
    rt.sizeDelta = {300.f, 200.f};
    o.addComponent<engine::Image>().color = color;
    return o;
}

int areaOf(const std::vector<engine::PixelRect>& rects) {
    int area = 0;
    for (const engine::PixelRect& r : rects) area += r.area();
    return area;
}

class WindowComposite : public testing::TestWithParam<bool> {};

TEST_P(WindowComposite, OnlyChangesArePutTogetherAndTheWindowMatchesAWholeDrawing) {
    const bool windowKeepsPicture = GetParam();
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    engine::setScreenSize(glm::vec2(kWindow));
    engine::Runtime runtime;
    engine::Text* label = nullptr;
    runtime.registerScene(0, "Ui", [&](engine::Scene& s) {
        engine::Object& root = s.createObject("Root");
        engine::Material wall;
        wall.color = {0.5f, 0.4f, 0.3f, 1.f};
        wall.pattern = engine::TexturePattern::Bricks;
        engine::addPart(s, root, "Wall", engine::sharedBox(), {0.f, 0.f, 5.f}, {40.f, 40.f, 0.1f}, wall);
        s.createObject("Eye", &root).addComponent<engine::Camera>();
        engine::Object& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::RectTransform>().stretch();
        addImage(s, canvas, "Red", {-400.f, 200.f}, {0.8f, 0.1f, 0.1f, 0.7f});
        addImage(s, canvas, "Blue", {-250.f, 100.f}, {0.1f, 0.2f, 0.9f, 0.6f});
        engine::Object& text = s.createObject("Label", &canvas);
        auto& rt = text.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.anchoredPosition = {300.f, -200.f};
        rt.sizeDelta = {800.f, 160.f};
        label = &text.addComponent<engine::Text>();
        label->text = "12 AM";
        label->fontSize = 90.f;
    });
    runtime.loadSceneNow(0);
    runtime.frame(1.f / 60.f);
    auto kept = engine::GlRenderer::create(2);
    ASSERT_NE(kept, nullptr);
    kept->setWindowKeepsPicture(windowKeepsPicture);
    const int whole = kWindow.x * kWindow.y;
    std::string corner;
    int changed = 0;  // of the window's framebuffer, in the last frame
    auto expectLikeFresh = [&](const char* when) {
        kept->setCornerText(corner);
        kept->render(runtime.scene(), kWindow, 0.f);
        const engine::Pixels shown = engine::readFramebuffer(kWindow);
        const int composed = kept->stats().composedPixels;
        changed = areaOf(kept->stats().changed);
        EXPECT_EQ(changed > 0, kept->stats().presented) << when;
        auto fresh = engine::GlRenderer::create(2);
        fresh->setCornerText(corner);
        fresh->render(runtime.scene(), kWindow, 0.f);
        EXPECT_LE(largestDifference(shown, engine::readFramebuffer(kWindow)), 1) << when;
        // The window holds its own last picture again, as if the fresh one was never drawn.
        render_test::writeFramebuffer(shown);
        return composed;
    };
    EXPECT_EQ(expectLikeFresh("first frame"), whole);
    EXPECT_EQ(expectLikeFresh("nothing changed"), 0);
    EXPECT_FALSE(kept->stats().presented);
    // The first frame went straight into the window (its 3D picture was new): the first
    // change after it puts the offscreen picture together whole, later ones only where
    // they change. A window that keeps its picture holds it whole already.
    label->text = "1 AM";
    const int first = expectLikeFresh("first change");
    if (windowKeepsPicture)
        EXPECT_LT(first, whole / 3);
    else
        EXPECT_EQ(first, whole);
    EXPECT_TRUE(kept->stats().presented);
    label->text = "2 AM";
    const int text = expectLikeFresh("new text");
    EXPECT_GT(text, 0);
    EXPECT_LT(text, whole / 3);
    // A window that keeps its picture is written only where the text is.
    EXPECT_EQ(changed, windowKeepsPicture ? text : whole);
    runtime.scene().findByName("Blue")->getComponent<engine::RectTransform>()->anchoredPosition = {-200.f,
                                                                                                   60.f};
    EXPECT_LT(expectLikeFresh("moved under the other"), whole / 2);
    runtime.scene().findByName("Red")->setActive(false);
    EXPECT_LT(expectLikeFresh("hidden"), whole / 2);
    addImage(runtime.scene(), *runtime.scene().findByName("Canvas"), "Green", {0.f, 0.f},
             {0.1f, 0.8f, 0.2f, 0.5f});
    EXPECT_LT(expectLikeFresh("added"), whole / 2);
    corner = "16.7 ms  60 fps";
    EXPECT_LT(expectLikeFresh("the counter"), whole / 4);
    EXPECT_LT(expectLikeFresh("the counter again"), whole / 4);
    corner.clear();
    expectLikeFresh("the counter gone");
    EXPECT_EQ(expectLikeFresh("still"), 0);
    EXPECT_FALSE(kept->stats().presented);
    // Asked to show it again (the window was uncovered): the kept picture, copied whole.
    kept->presentAgain();
    EXPECT_EQ(expectLikeFresh("shown again"), 0);
    EXPECT_TRUE(kept->stats().presented);
    EXPECT_EQ(changed, whole);
}

INSTANTIATE_TEST_SUITE_P(SwappedOrKept, WindowComposite, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "KeepsItsPicture" : "Swapped";
                         });

}  // namespace
