/*
 * Drives the on-screen joystick with simulated touches and device input, then reads back its
 * direction, pressed state and thumb position. A touch is handed to the input first and shows on
 * the stick once a frame has run, so each touch step is followed by frame(). Device input, the
 * snap and dead zone settings and ResetInput show in Direction() at once, without a frame.
 */
#include "engine/ui/on_screen_joystick.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// A 300-unit joystick in the bottom-left corner (centre at 250, 250 in canvas units,
// that is 250, 830 in screen pixels), handle range 100.
class JoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // At this size one screen pixel is one canvas unit, so finger travel in pixels divides
        // directly by the handle range.
        engine::setScreenSize({1920.f, 1080.f});
        auto& canvas = runtime.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& o = runtime.scene().createObject("Joystick", &canvas);
        o.addComponent<engine::RectTransform>().fixed({0, 0}, {250, 250}, {300, 300});
        o.addComponent<engine::Image>();
        stick = &o.addComponent<engine::OnScreenJoystick>();
        stick->handleRange = 100.f;
    }
    void frame() { runtime.run(1, 1.f / 60); }
    engine::Runtime runtime;
    engine::Input& input = engine::Input::of(runtime);
    engine::OnScreenJoystick* stick = nullptr;
};

TEST_F(JoystickTest, AFingerDeflectsItWithinTheUnitCircleAndLiftingReturnsItToRest) {
    input.touchDown(1, {250, 830});
    frame();
    EXPECT_TRUE(stick->pressed());
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    // Screen y grows downwards, so 830 to 780 is upwards; 50 of a range of 100 reads as 0.5 on
    // each axis.
    input.touchMove(1, {300, 780});  // 50 right, 50 up
    frame();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
    input.touchMove(1, {650, 830});  // far right: held to full deflection
    frame();
    EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.f, 1e-4f);
    input.touchUp(1, {650, 830});
    frame();
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, DeviceInputDrivesItUntilAFingerTakesOverAndResetClearsBoth) {
    stick->setDeviceInput({0.f, 3.f});
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 1)) << "held to -1..1";
    // The finger lands 50 left of the centre, which gives -0.5 without any move and replaces the
    // device's (0, 1).
    input.touchDown(1, {200, 830});
    frame();
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
    stick->ResetInput();
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    stick->snapX = true;
    stick->setDeviceInput({0.7f, 0.3f});
    EXPECT_EQ(stick->Direction(), glm::vec2(1.f, 0.3f));
    // The raw input (0.7, 0.3) lies inside 0.9 while the snapped x of 1 would not, so the dead
    // zone is judged before snapping.
    stick->deadZone = 0.9f;
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, TheThumbFollowsTheFingerAndDeviceInputLeavesItCentred) {
    auto& thumb = runtime.scene().createObject("Thumb", &stick->object());
    auto& rect = thumb.addComponent<engine::RectTransform>().fixed({0.5f, 0.5f}, {0, 0}, {120, 120});
    stick->handle = &rect;
    stick->setDeviceInput({1.f, 0.f});
    frame();
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
    input.touchDown(1, {250, 830});
    frame();
    input.touchMove(1, {310, 830});
    frame();
    EXPECT_NEAR(rect.anchoredPosition.x, 60.f, 1e-3f);
    input.touchUp(1, {310, 830});
    frame();
    frame();
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0)) << "back to the centre with the finger gone";
}

}  // namespace
