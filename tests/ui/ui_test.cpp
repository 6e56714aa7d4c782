// UI model: layout, fills, groups, buttons and pointer dispatch from touches.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/button_hold.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls_group.h"

namespace {

// Gives each test its own runtime with one canvas, on a screen where a pixel equals a canvas unit.
// Tests add controls under the canvas, send touches through the input and run frames to have them
// dispatched.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::setScreenSize({1920.f, 1080.f}); }
    // Screen size and insets are set through free functions, not on the runtime, so a test that
    // changes them would pass them on to the next one.
    void TearDown() override {
        engine::setScreenSize({1920.f, 1080.f});
        engine::setSafeAreaInsets({});
    }
    engine::Runtime runtime;
    // Built by a member initialiser, which uses the runtime: the runtime must stay declared above
    // it, as members are initialised in order of declaration.
    engine::Object& canvas = [this]() -> engine::Object& {
        auto& c = runtime.scene().createObject("canvas");
        c.addComponent<engine::Canvas>();
        return c;
    }();
    // Places a 200 by 100 button with its centre at pos, measured from the middle of its parent; a
    // null parent means the canvas. The Image is the graphic that pointers hit. Later calls with
    // the same parent make later siblings, which lie on top.
    engine::Button& addButton(const char* name, glm::vec2 pos, engine::Object* parent = nullptr) {
        auto& o = runtime.scene().createObject(name, parent ? parent : &canvas);
        o.addComponent<engine::RectTransform>().fixed({0.5f, 0.5f}, pos, {200.f, 100.f});
        o.addComponent<engine::Image>();
        return o.addComponent<engine::Button>();
    }
    // Screen pixels are top-left origin; the canvas is bottom-left.
    void tap(glm::vec2 screen) {
        // Both the press and the lift are given before any frame runs, so a tap that starts and
        // ends between two frames must still count as a click.
        auto& in = engine::Input::of(runtime);
        in.touchDown(0, screen);
        in.touchUp(0, screen);
        runtime.run(3, 0.016f);
    }
};

TEST_F(UiTest, AnchorsPivotAndStretchLayOutInReferenceUnits) {
    auto& panel = runtime.scene().createObject("panel", &canvas);
    // The anchors span the full width and the lower half, 1920 by 540, and the margin takes 10 off
    // each side: x 10 to 1910, y 10 to 530.
    panel.addComponent<engine::RectTransform>().stretch({0.f, 0.f}, {1.f, 0.5f}, {10.f, 10.f});
    auto& corner = runtime.scene().createObject("corner", &panel);
    auto& rt = corner.addComponent<engine::RectTransform>();
    // The centre lies at (1910 - 50, 530 - 25) = (1860, 505); adding half the size, (50, 25),
    // brings the top right back to the panel's own corner.
    rt.fixed({1.f, 1.f}, {-50.f, -25.f}, {100.f, 50.f});
    const engine::Rect p = panel.getComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(p.min, glm::vec2(10.f, 10.f));
    EXPECT_EQ(p.max, glm::vec2(1910.f, 530.f));
    const engine::Rect r = rt.rect();
    EXPECT_EQ(r.max, glm::vec2(1910.f, 530.f)) << "pivot at the centre, 50 left and 25 down of the corner";
    EXPECT_EQ(r.size(), glm::vec2(100.f, 50.f));
}

// A phone with a notch on the left and rounded corners at the bottom: what is placed at a
// point keeps clear of them, what stretches still covers the screen (a fade, a backdrop),
// and what is placed in a stretched panel keeps clear of them too. Touch hit tests follow.
TEST_F(UiTest, FixedControlsKeepClearOfTheScreensInsetsWhileStretchedOnesCoverIt) {
    engine::setScreenSize({960.f, 540.f});  // half the reference: a canvas unit is half a pixel
    // Insets are in window pixels and double in canvas units here: left 40 becomes 80, bottom 20
    // becomes 40, and right 10 puts the safe edge at 1920 - 20 = 1900.
    engine::setSafeAreaInsets({.left = 40.f, .top = 0.f, .right = 10.f, .bottom = 20.f});
    auto& backdrop = runtime.scene().createObject("backdrop", &canvas);
    backdrop.addComponent<engine::RectTransform>().stretch();
    auto& corner = addButton("corner", {0.f, 0.f}, &backdrop);
    auto& cornerRect = *corner.object().getComponent<engine::RectTransform>();
    // Replaces the centred layout from addButton. With the centre at (100, 50) and a size of 200
    // by 100, the button's lower left corner falls exactly on the anchor, so its rect shows
    // directly which corner the anchor uses.
    cornerRect.fixed({0.f, 0.f}, {100.f, 50.f}, {200.f, 100.f});
    auto& bar = runtime.scene().createObject("bar", &canvas);
    bar.addComponent<engine::RectTransform>().stretch({0.f, 1.f}, {1.f, 1.f});  // along the top edge
    bar.getComponent<engine::RectTransform>()->sizeDelta.y = 100.f;

    const engine::Rect whole = backdrop.getComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(whole.min, glm::vec2(0.f, 0.f));
    EXPECT_EQ(whole.max, glm::vec2(1920.f, 1080.f)) << "the backdrop reaches under the insets";
    const engine::Rect safe = engine::safeLayoutRectOf(backdrop);
    EXPECT_EQ(safe.min, glm::vec2(80.f, 40.f));
    EXPECT_EQ(safe.max, glm::vec2(1900.f, 1080.f));
    EXPECT_EQ(cornerRect.rect().min, glm::vec2(80.f, 40.f)) << "the bottom-left control sits at the safe corner";
    const engine::Rect b = bar.getComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(b.min.x, 0.f);
    EXPECT_EQ(b.max.x, 1920.f) << "a bar stretched along an edge spans it, corners and all";

    int clicks = 0;
    corner.onClick.add([&] { ++clicks; });
    // Pixel (42, 518) is canvas (84, 44), 4 units inside the button's corner at (80, 40). Had the
    // hit test ignored the insets, drawing and touch would disagree along this edge.
    tap({40.f + 2.f, 540.f - 20.f - 2.f});  // just inside its bottom-left corner, in window pixels
    EXPECT_EQ(clicks, 1);

    engine::setSafeAreaInsets({.left = -5.f, .top = std::numeric_limits<float>::quiet_NaN(), .right = 0.f});
    EXPECT_EQ(engine::safeAreaInsets(), engine::SafeAreaInsets{}) << "a page's nonsense reads as no inset";
    // The sum of 1200 exceeds the 960 pixel width, so the two sides together are cut to half of
    // it, 480.
    engine::setSafeAreaInsets({.left = 900.f, .right = 300.f});
    EXPECT_FLOAT_EQ(engine::safeAreaInsets().left + engine::safeAreaInsets().right, 480.f)
        << "half the screen stays, whatever is reported";
    engine::setSafeAreaInsets({});
    EXPECT_EQ(cornerRect.rect().min, glm::vec2(0.f, 0.f)) << "without insets, the corner itself";
}

TEST_F(UiTest, CanvasScalesToTheWindow) {
    const auto& c = *canvas.getComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(c.scaleFactor({1280.f, 720.f}), 1280.f / 1920.f);
    // The scale is 2/3, so x 640 becomes 640 / (2/3) = 960; y is flipped as well, which turns the
    // window's 0 into the canvas height of 1080.
    const glm::vec2 p = c.screenToCanvas({640.f, 0.f}, {1280.f, 720.f});
    EXPECT_FLOAT_EQ(p.x, 960.f);
    EXPECT_FLOAT_EQ(p.y, 1080.f) << "the top of the window is the top of the canvas";
}

TEST_F(UiTest, FillAmountIsClampedSoBarsCanTestForExactEnds) {
    engine::Image img;
    for (const auto& [in, out] : {std::pair{-0.5f, 0.f}, {0.25f, 0.25f}, {1.7f, 1.f}}) {
        img.setFillAmount(in);
        // Compared exactly, not within a tolerance: code that tests a bar for 0 or 1 relies on the
        // ends being those very values.
        EXPECT_EQ(img.fillAmount(), out);
    }
}

TEST_F(UiTest, TapClicksTheTopMostButtonOnly) {
    int under = 0, over = 0;
    addButton("under", {0.f, 0.f}).onClick.add([&] { ++under; });
    addButton("over", {50.f, 0.f}).onClick.add([&] { ++over; });
    // The lower button covers x 860 to 1060 and the upper one 910 to 1110. The tap at 1020 lies in
    // both, the later one at 870 in the lower alone.
    tap({960.f + 60.f, 540.f});  // where both overlap: the later sibling is on top
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap({960.f - 90.f, 540.f});  // only the lower one is there
    EXPECT_EQ(under, 1);
}

TEST_F(UiTest, ReleaseOffTheButtonIsNotAClick) {
    int clicks = 0;
    addButton("b", {0.f, 0.f}).onClick.add([&] { ++clicks; });
    auto& in = engine::Input::of(runtime);
    in.touchDown(0, {960.f, 540.f});
    runtime.frame(0.016f);
    // The button covers x 860 to 1060 and y 490 to 590 in pixels, so the finger is well outside it
    // when it lifts; the press alone must not count.
    in.touchMove(0, {100.f, 100.f});
    runtime.frame(0.016f);
    in.touchUp(0, {100.f, 100.f});
    runtime.run(2, 0.016f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, RefusalsOfButtonsAndGroups) {
    int clicks = 0;
    auto& group = runtime.scene().createObject("group", &canvas);
    group.addComponent<engine::RectTransform>().stretch();
    auto& cg = group.addComponent<engine::CanvasGroup>();
    auto& b = addButton("b", {0.f, 0.f}, &group);
    b.onClick.add([&] { ++clicks; });
    b.interactable = false;
    // click() returns whether the click was taken, so a refusal can be checked without sending a
    // pointer. The same call is refused for the button's own flag, for its group's flag and for an
    // inactive parent.
    EXPECT_FALSE(b.click());
    EXPECT_EQ(b.state(), engine::Button::State::Disabled);
    b.interactable = true;
    cg.interactable = false;
    EXPECT_FALSE(b.click());
    cg.interactable = true;
    cg.blocksRaycasts = false;
    tap({960.f, 540.f});
    EXPECT_EQ(clicks, 0) << "pointers pass through a group that does not block them";
    cg.blocksRaycasts = true;
    // Fading a group is separate from blocking it: at half alpha the button below still takes the
    // tap.
    cg.alpha = 0.5f;
    EXPECT_FLOAT_EQ(engine::effectiveAlpha(b.object()), 0.5f);
    tap({960.f, 540.f});
    EXPECT_EQ(clicks, 1);
    group.setActive(false);
    EXPECT_FALSE(b.click());
}

TEST_F(UiTest, DragAndUpCarryThePointerId) {
    // Records what the dispatcher delivers. The ids start at -1, so a 3 can only come from an
    // event, and the drag deltas are summed to compare the whole movement whatever the number of
    // events.
    struct Pad : engine::Component {
        bool handlesPointerEvents() const override { return true; }
        void onPointerDown(const engine::PointerEvent& e) override { downId = e.pointerId; }
        void onDrag(const engine::PointerEvent& e) override { dragged += e.delta; }
        void onPointerUp(const engine::PointerEvent& e) override { upId = e.pointerId; }
        int downId = -1, upId = -1;
        glm::vec2 dragged{0.f};
    };
    auto& o = runtime.scene().createObject("pad", &canvas);
    o.addComponent<engine::RectTransform>().stretch();
    o.addComponent<engine::Image>();
    auto& pad = o.addComponent<Pad>();
    auto& in = engine::Input::of(runtime);
    engine::EventSystem::of(runtime);
    in.touchDown(3, {500.f, 500.f});
    runtime.frame(0.016f);
    // The finger goes from (500, 500) to (520, 490): 20 right and, with y flipped, 10 up.
    in.touchMove(3, {520.f, 490.f});
    runtime.frame(0.016f);
    in.touchUp(3, {520.f, 490.f});
    runtime.frame(0.016f);
    EXPECT_EQ(pad.downId, 3);
    EXPECT_EQ(pad.upId, 3);
    EXPECT_EQ(pad.dragged, glm::vec2(20.f, 10.f)) << "a drag upwards on screen is +y on the canvas";
}

TEST_F(UiTest, AClickOnPressComesWithEachFingerThatLands) {
    int clicks = 0;
    auto& b = addButton("b", {0.f, 0.f});
    b.clickOnPress = true;
    b.onClick.add([&] { ++clicks; });
    auto& in = engine::Input::of(runtime);
    in.touchDown(1, {960.f, 540.f});
    // The second finger lands 40 right of the first, still on the button and before the same
    // frame, so two presses in one frame must give two clicks.
    in.touchDown(2, {1000.f, 540.f});
    runtime.frame(0.016f);
    EXPECT_EQ(clicks, 2) << "on landing, one a finger";
    in.touchUp(1, {960.f, 540.f});
    in.touchUp(2, {1000.f, 540.f});
    runtime.run(2, 0.016f);
    EXPECT_EQ(clicks, 2) << "lifting clicks no more";
}

TEST_F(UiTest, AHeldButtonLetsGoWhenItsFingerLiftsIsCancelledOrTheButtonGoes) {
    auto& b = addButton("hold", {0.f, 0.f});
    auto& hold = b.object().addComponent<engine::ButtonHold>();
    int downs = 0, ups = 0;
    hold.onDown.add([&] { ++downs; });
    hold.onUp.add([&] { ++ups; });
    auto& in = engine::Input::of(runtime);
    // Each row is one way for a hold to end. The loop demands the same result from all of them: no
    // longer held, and exactly one onUp.
    const struct {
        const char* name;
        std::function<void()> letGo;
    } rows[] = {
        {"lifted", [&] { in.touchUp(1, {960.f, 540.f}); }},
        {"cancelled", [&] { in.cancelAllTouches(); }},
        {"refusing", [&] { b.interactable = false; }},
        {"hidden", [&] { b.object().setActive(false); }},
    };
    for (const auto& r : rows) {
        // The refusing and hidden rows leave the button switched off, so it is restored and given
        // two frames before the next press.
        b.interactable = true;
        b.object().setActive(true);
        runtime.run(2, 0.016f);
        // Taken after those frames, so that only the release of this row is counted in the
        // comparison below.
        const int before = ups;
        in.touchDown(1, {960.f, 540.f});
        runtime.frame(0.016f);
        // This must raise no second onDown; the final count of 4, one for each row, depends on it.
        in.touchDown(2, {970.f, 540.f});  // a second finger while held: ignored
        runtime.frame(0.016f);
        EXPECT_TRUE(hold.held()) << r.name;
        r.letGo();
        runtime.run(2, 0.016f);
        EXPECT_FALSE(hold.held()) << r.name;
        EXPECT_EQ(ups, before + 1) << r.name;
        // Finger 2 is still down after three of the four rows, and finger 1 after the last two.
        // Left there, they would reach into the next row's press.
        in.cancelAllTouches();
        runtime.run(2, 0.016f);
    }
    EXPECT_EQ(downs, 4);
}

TEST_F(UiTest, TouchControlsShowWhileFingersPlayAndFadeAtAKey) {
    auto& controls = runtime.scene().createObject("controls", &canvas);
    controls.addComponent<engine::RectTransform>().stretch();
    auto& shown = controls.addComponent<engine::TouchControlsGroup>();
    auto& b = addButton("jump", {0.f, 0.f}, &controls);
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    runtime.frame(0.016f);
    EXPECT_FLOAT_EQ(engine::effectiveAlpha(b.object()), 1.f) << "shown from the start";
    // A key press counts as playing without touch, which hides the group by taking its alpha to 0
    // within this one frame.
    engine::Input::of(runtime).tapKey(engine::Key::W);
    runtime.frame(0.016f);
    EXPECT_FALSE(shown.shown());
    EXPECT_FLOAT_EQ(engine::effectiveAlpha(b.object()), 0.f);
    // An alpha of 0 must not stop the hit test: the same tap both clicks the button and brings the
    // controls back, so a player's first touch is not lost.
    tap({960.f, 540.f});
    EXPECT_EQ(clicks, 1) << "hidden, the control still takes the finger that shows it";
    EXPECT_TRUE(shown.shown());
    EXPECT_FLOAT_EQ(engine::effectiveAlpha(b.object()), 1.f);
}

}  // namespace
