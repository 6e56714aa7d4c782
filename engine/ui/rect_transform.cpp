#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& RectTransform::fixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(glm::vec2 min, glm::vec2 max, glm::vec2 inset) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = {0.f, 0.f};
    // The size delta covers both sides, so an inset of 10 needs -20.
    sizeDelta = -2.f * inset;
    return *this;
}

namespace {

struct LayoutRects {
    Rect whole;
    Rect safe;
    // Where the insets begin, in canvas units; unbounded on a side with no inset, so that
    // with none every safe rect is its whole rect, off-screen parts and all.
    Rect clear;
};

constexpr float kUnbounded = 1e30f;

// The canvas's rect (or the reference's, with no canvas above), and its part clear of
// the insets, in canvas units.
LayoutRects canvasRects(const Object& object) {
    const Canvas* canvas = object.getComponentInParent<Canvas>(true);
    const glm::vec2 screen = screenSize();
    const glm::vec2 size = canvas ? canvas->canvasSize(screen) : glm::vec2(1920.f, 1080.f);
    const float scale = canvas ? canvas->scaleFactor(screen) : 1.f;
    const SafeAreaInsets in = safeAreaInsets();
    // Canvas y grows upwards: the bottom inset raises the minimum.
    const auto from = [](float inset, float at) { return inset > 0.f ? at : -kUnbounded; };
    const auto to = [](float inset, float at) { return inset > 0.f ? at : kUnbounded; };
    const Rect clear{{from(in.left, in.left / scale), from(in.bottom, in.bottom / scale)},
                     {to(in.right, size.x - in.right / scale), to(in.top, size.y - in.top / scale)}};
    const Rect whole{{0.f, 0.f}, size};
    return {whole, {glm::max(whole.min, clear.min), glm::min(whole.max, clear.max)}, clear};
}

LayoutRects rectsOf(const Object& object);

LayoutRects rectsOf(const RectTransform& rt) {
    const Object* parent = rt.object().parent();
    const LayoutRects p = parent ? rectsOf(*parent) : canvasRects(rt.object());
    glm::vec2 aMin, aMax;
    for (int i = 0; i < 2; ++i) {
        const Rect& base = rt.anchorMin[i] == rt.anchorMax[i] ? p.safe : p.whole;
        aMin[i] = base.min[i] + base.size()[i] * rt.anchorMin[i];
        aMax[i] = base.min[i] + base.size()[i] * rt.anchorMax[i];
    }
    const glm::vec2 size = (aMax - aMin) + rt.sizeDelta;
    // The pivot sits at the anchor reference point plus the anchored position.
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
    Rect r;
    r.min = pivotPos - size * rt.pivot;
    r.max = r.min + size;
    Rect safe{glm::max(r.min, p.clear.min), glm::min(r.max, p.clear.max)};
    safe.min = glm::min(safe.min, safe.max);  // a rect wholly under an inset keeps an empty edge
    return {r, safe, p.clear};
}

LayoutRects rectsOf(const Object& object) {
    if (!object.getComponent<Canvas>())
        if (const auto* rt = object.getComponent<RectTransform>()) return rectsOf(*rt);
    return canvasRects(object);
}

}  // namespace

Rect RectTransform::rect() const {
    return rectsOf(*this).whole;
}

void RectTransform::worldCorners(glm::vec2 out[4]) const {
    const Rect r = rect();
    out[0] = r.min;
    out[1] = {r.min.x, r.max.y};
    out[2] = r.max;
    out[3] = {r.max.x, r.min.y};
}

Rect layoutRectOf(const Object& object) {
    return rectsOf(object).whole;
}

Rect safeLayoutRectOf(const Object& object) {
    return rectsOf(object).safe;
}

}  // namespace engine
