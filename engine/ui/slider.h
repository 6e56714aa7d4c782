// A horizontal slider: a press on its area and the drag that follows set the value from
// the pointer's place across the area, minValue at its left edge and maxValue at its
// right, in steps of `step` from minValue when step is above 0. The value is always
// inside minValue..maxValue (a NaN given to it reads as minValue).
//
// The handle (a child's RectTransform, anchored at the area's centre) is placed across
// the area at the value, and a fill image fills up to it, whenever the value is set.
// onValueChanged runs after every change of the value, by a pointer or by setValue;
// setValueWithoutNotify changes it silently (a setting that shows its stored value).
// Pointers do nothing while the slider is not interactable, or a canvas group above
// it is not. Units: canvas reference units (1920x1080).
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Component {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;  // above minValue
    float step = 0.f;      // 0: any value
    bool interactable = true;
    Ref<RectTransform> handle;
    Ref<Image> fill;
    CallbackList onValueChanged;

    float value() const { return value_; }
    // The value's place across the area, 0 at minValue and 1 at maxValue.
    float normalizedValue() const;
    void setValue(float value);
    void setValueWithoutNotify(float value);
    bool isInteractable() const;

    void start() override { place(); }
    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override { pointerId_ = kNoPointer; }

  private:
    static constexpr int kNoPointer = -999;
    void follow(float canvasX);
    void place();

    float value_ = 0.f;
    int pointerId_ = kNoPointer;
};

}  // namespace engine
