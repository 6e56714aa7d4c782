#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// A 400-unit slider across the middle of the screen (x 760..1160 in canvas units and
// in screen pixels; y 540), 0 to 10 in halves, with a handle and a fill.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setScreenSize({1920.f, 1080.f});
        auto& canvas = runtime.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        area = &runtime.scene().createObject("Slider", &canvas);
        area->addComponent<engine::RectTransform>().fixed({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 80.f});
        area->addComponent<engine::Image>();
        auto& h = runtime.scene().createObject("Handle", area);
        handle = &h.addComponent<engine::RectTransform>().fixed({0.5f, 0.5f}, {0.f, 0.f}, {20.f, 60.f});
        auto& f = runtime.scene().createObject("Fill", area);
        f.addComponent<engine::RectTransform>().stretch();
        fill = &f.addComponent<engine::Image>();
        fill->raycastTarget = false;
        slider = &area->addComponent<engine::Slider>();
        slider->minValue = 0.f;
        slider->maxValue = 10.f;
        slider->step = 0.5f;
        slider->handle = handle;
        slider->fill = fill;
        slider->onValueChanged.add([this] { ++changes; });
        frame();
    }
    void frame() { runtime.run(1, 1.f / 60); }
    engine::Runtime runtime;
    engine::Input& input = engine::Input::of(runtime);
    engine::Object* area = nullptr;
    engine::RectTransform* handle = nullptr;
    engine::Image* fill = nullptr;
    engine::Slider* slider = nullptr;
    int changes = 0;
};

// Example of use: a press sets the value where it lands, the drag follows on the grid
// of steps, the handle and the fill show it, and each change is told once.
TEST_F(SliderTest, APressAndItsDragSetTheValueAcrossTheArea) {
    input.touchDown(1, {860.f, 540.f});  // a quarter across
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -100.f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_EQ(changes, 1);
    input.touchMove(1, {1047.f, 540.f});  // 7.175: the nearest half
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.f);
    input.touchMove(1, {1500.f, 300.f});  // past the end, off the area: held to the range
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 200.f);
    EXPECT_EQ(changes, 3);
    input.touchMove(1, {1600.f, 300.f});
    frame();
    EXPECT_EQ(changes, 3) << "no change, no call";
    input.touchUp(1, {1600.f, 300.f});
    input.touchDown(2, {700.f, 900.f});  // a finger elsewhere drags nothing
    frame();
    input.touchMove(2, {760.f, 540.f});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
}

TEST_F(SliderTest, SetValueHoldsToTheRangeAndTheGridAndOnlyItTellsTheChange) {
    slider->setValueWithoutNotify(3.3f);
    EXPECT_FLOAT_EQ(slider->value(), 3.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.35f);
    EXPECT_EQ(changes, 0);
    slider->setValue(-4.f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.f) << "a NaN reads as the lowest";
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresPointers) {
    for (bool throughGroup : {false, true}) {
        slider->setValueWithoutNotify(5.f);
        if (throughGroup)
            area->addComponent<engine::CanvasGroup>().interactable = false;
        else
            slider->interactable = false;
        input.touchDown(1, {800.f, 540.f});
        frame();
        input.touchUp(1, {800.f, 540.f});
        frame();
        EXPECT_FLOAT_EQ(slider->value(), 5.f) << (throughGroup ? "a group above" : "its own flag");
        slider->interactable = true;
    }
}

}  // namespace
