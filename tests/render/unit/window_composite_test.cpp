// The bookkeeping of what to put together again in the window: rectangles merged and
// bounded, and the UI elements that appeared, went, changed or move by themselves.
#include "engine/render/window_composite.h"

#include <gtest/gtest.h>

namespace {

using engine::DirtyRegion;
using engine::PixelRect;
using engine::UiMark;

TEST(DirtyRegion, MergesOverlapsClipsToThePictureAndCollapsesPastItsLimit) {
    DirtyRegion d;
    d.reset({100, 100});
    d.add({{10, 10}, {20, 20}});
    d.add({{15, 15}, {30, 30}});    // overlaps: one rectangle around both
    d.add({{50, 50}, {60, 60}});    // apart
    d.add({{90, 90}, {200, 200}});  // clipped to the picture
    d.add({{40, 40}, {40, 80}});    // empty
    ASSERT_EQ(d.rects().size(), 3u);
    EXPECT_EQ(d.area(), 20 * 20 + 10 * 10 + 10 * 10);
    // A rectangle joining two others merges all three.
    d.add({{25, 25}, {55, 55}});
    EXPECT_EQ(d.rects().size(), 2u);
    for (int i = 0; i < 12; ++i) d.add({{i * 8, 0}, {i * 8 + 2, 2}});
    ASSERT_EQ(d.rects().size(), 1u) << "past the limit, one rectangle around everything";
    EXPECT_EQ(d.rects()[0].min, glm::ivec2(0, 0));
    EXPECT_EQ(d.rects()[0].max, glm::ivec2(100, 100));
}

TEST(MarkUiChanges, OnlyWhatChangedIsDirty) {
    int a = 0, b = 0, c = 0;
    const UiMark A{&a, 1, {{0, 0}, {10, 10}}, false};
    const UiMark B{&b, 2, {{20, 0}, {30, 10}}, false};
    const UiMark C{&c, 3, {{40, 0}, {50, 10}}, false};
    struct Case {
        const char* what;
        std::vector<UiMark> before, now;
        int area;
    };
    UiMark movedB = B;
    movedB.drawn = {{20, 20}, {30, 30}};
    UiMark newC = C;
    newC.content = 4;
    UiMark movingC = C;
    movingC.moving = true;
    const Case cases[] = {
        {"nothing changed", {A, B, C}, {A, B, C}, 0},
        {"one moved: old and new place", {A, B, C}, {A, movedB, C}, 200},
        {"new content", {A, B, C}, {A, B, newC}, 100},
        {"moves by itself", {A, B, C}, {A, B, movingC}, 100},
        {"appeared", {A, C}, {A, B, C}, 100},
        {"went", {A, B, C}, {A, C}, 100},
        {"order swapped: every element", {A, B, C}, {B, A, C}, 300},
    };
    for (const Case& k : cases) {
        DirtyRegion d;
        d.reset({100, 100});
        engine::markUiChanges(k.before, k.now, d);
        EXPECT_EQ(d.area(), k.area) << k.what;
    }
}

TEST(StretchRect, ScalesOutwardsAndGrows) {
    const PixelRect r = engine::stretchRect({{10, 10}, {11, 11}}, {100, 50}, {150, 100}, 2);
    EXPECT_EQ(r.min, glm::ivec2(13, 18));
    EXPECT_EQ(r.max, glm::ivec2(19, 24));
    EXPECT_TRUE(engine::stretchRect({}, {100, 50}, {150, 100}, 2).empty());
}

}  // namespace
