/*
 * Holds a value set by pointers or code and mirrors it in the handle and fill. Pointer positions
 * pass through follow() to setValue(), which leaves stepping and range to setValueWithoutNotify(),
 * so both setters store and draw alike.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // An empty or reversed range reads as 0 instead of dividing by it.
    return span > 0.f ? std::clamp((value_ - minValue) / span, 0.f, 1.f) : 0.f;
}

void Slider::setValueWithoutNotify(float value) {
    value_ = steppedInRange(value, minValue, maxValue, step);
    place();
}

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compared after stepping, so a drag within one step notifies nobody; the handle and fill are
    // already placed when handlers run.
    if (value_ != before) onValueChanged.invoke();
}

bool Slider::isInteractable() const {
    return interactable && groupsInteractable(object());
}

void Slider::place() {
    const float t = normalizedValue();
    // Offset from the centre: at t 0.75 on an area 400 wide, x is 100.
    if (RectTransform* h = handle.get()) h->anchoredPosition.x = (t - 0.5f) * layoutRectOf(object()).size().x;
    if (Image* f = fill.get()) f->setFillAmount(t);
}

void Slider::follow(float canvasX) {
    const Rect area = layoutRectOf(object());
    const float width = area.size().x;
    const float t = width > 0.f ? std::clamp((canvasX - area.min.x) / width, 0.f, 1.f) : 0.f;
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& event) {
    if (!isInteractable()) return;
    pointerId_ = event.pointerId;
    follow(event.position.x);
}

void Slider::onDrag(const PointerEvent& event) {
    // Checked on every drag, so a slider blocked mid-drag stops following but keeps its pointer.
    if (event.pointerId == pointerId_ && isInteractable()) follow(event.position.x);
}

void Slider::onPointerUp(const PointerEvent& event) {
    if (event.pointerId == pointerId_) pointerId_ = kNoPointer;
}

}  // namespace engine
