// Moving a focus between on-screen controls with the D-pad and working the focused one
// with A, as a player with a game controller does.
#include "engine/platform/focus_navigator.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/key_shortcut.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

TEST(FocusNavigator, PicksTheNearestControlAheadWithSidewaysDistanceCountingDouble) {
    //  0 at the centre; 1 right and a little up; 2 far right on the line; 3 above; 4 left.
    const auto box = [](float x, float y) { return Rect{{x - 10.f, y - 10.f}, {x + 10.f, y + 10.f}}; };
    const std::vector<Rect> rects{box(0, 0), box(100, 30), box(300, 0), box(0, 200), box(-150, 0)};
    struct Case {
        glm::vec2 direction;
        int expected;
    };
    for (const Case& c : {Case{{1, 0}, 1}, {{-1, 0}, 4}, {{0, 1}, 3}, {{0, -1}, -1}})
        EXPECT_EQ(pickInDirection(rects, 0, c.direction), c.expected)
            << c.direction.x << "," << c.direction.y;
    EXPECT_EQ(pickInDirection(rects, 2, {1, 0}), -1) << "nothing further right";
    EXPECT_EQ(pickInDirection(rects, 7, {1, 0}), -1) << "no such control";
}

TEST(FocusNavigator, ShowsTheFocusFirstThenMovesAndPressesWithTheController) {
    Runtime runtime;
    std::vector<std::string> clicked;
    runtime.registerScene(0, "menu", [&](Scene& s) {
        Object& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretch();
        // Two buttons side by side and one below the first; the right one is preferred.
        for (auto [name, x, y] :
             {std::tuple{"Left", 600.f, 600.f}, {"Right", 1300.f, 600.f}, {"Below", 600.f, 300.f}}) {
            Object& o = s.createObject(name, &canvas);
            o.addComponent<RectTransform>().fixed({0.f, 0.f}, {x, y}, {400.f, 90.f});
            o.addComponent<Image>();
            o.addComponent<Button>().onClick.add([&, n = std::string(name)] { clicked.push_back(n); });
            addKeyShortcut(o, Key::Unknown);  // on screen, no key of its own: still focusable
        }
        s.createObject("Focus").addComponent<FocusNavigator>().preferred = {"Right"};
    });
    runtime.loadSceneNow(0);
    runtime.frame(0.02f);
    Input& in = Input::of(runtime);
    auto* nav = runtime.scene().findByName("Focus")->getComponent<FocusNavigator>();
    const auto tap = [&](Key k) {
        in.tapKey(k);
        runtime.frame(0.02f);
    };
    EXPECT_FALSE(runtime.scene().findByName("FocusTop")->activeSelf()) << "no frame before the pad is used";

    tap(Key::PadA);  // the first press shows the focus, it does not click
    ASSERT_TRUE(nav->focused);
    EXPECT_EQ(nav->focused->object().name(), "Right");
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(runtime.scene().findByName("FocusTop")->activeSelf());

    tap(Key::PadLeft);
    EXPECT_EQ(nav->focused->object().name(), "Left");
    tap(Key::PadDown);
    EXPECT_EQ(nav->focused->object().name(), "Below");
    tap(Key::PadDown);  // nothing below: the focus stays
    EXPECT_EQ(nav->focused->object().name(), "Below");
    tap(Key::PadA);
    EXPECT_EQ(clicked, std::vector<std::string>{"Below"});

    // The focused control goes away: the focus follows to the preferred one.
    runtime.scene().findByName("Below")->setActive(false);
    runtime.frame(0.02f);
    EXPECT_EQ(nav->focused->object().name(), "Right");
    // A touch hides the frame until the pad is used again.
    in.touchDown(0, {10.f, 10.f});
    runtime.frame(0.02f);
    EXPECT_FALSE(runtime.scene().findByName("FocusTop")->activeSelf());
}

}  // namespace
}  // namespace engine
