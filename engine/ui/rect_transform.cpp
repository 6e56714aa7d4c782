/*
 * Resolves rects on demand: rect() takes its parent's rect from layoutRectOf(), which calls that
 * parent's rect() in turn, up to a canvas. Nothing is cached, so a changed anchor or size shows in
 * the next call.
 */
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

Rect RectTransform::rect() const {
    const Object* parent = object().parent();
    const Rect p = parent ? layoutRectOf(*parent) : layoutRectOf(object());
    const glm::vec2 aMin = p.min + p.size() * anchorMin;
    const glm::vec2 aMax = p.min + p.size() * anchorMax;
    // Across a parent 0..1920 with anchors and pivot 0.5, position 100 and size 200, the pivot
    // lands at 1060 and the rect spans 960..1160.
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    // The pivot sits at the anchor reference point plus the anchored position.
    const glm::vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    const glm::vec2 pivotPos = anchorRef + anchoredPosition;
    Rect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

void RectTransform::worldCorners(glm::vec2 out[4]) const {
    const Rect r = rect();
    out[0] = r.min;
    out[1] = {r.min.x, r.max.y};
    out[2] = r.max;
    out[3] = {r.max.x, r.min.y};
}

Rect layoutRectOf(const Object& object) {
    // A canvas object skips its own RectTransform, so its children are laid out against the canvas
    // size.
    if (!object.getComponent<Canvas>())
        if (const auto* rt = object.getComponent<RectTransform>()) return rt->rect();
    const Canvas* canvas = object.getComponentInParent<Canvas>(true);
    const glm::vec2 size = canvas ? canvas->canvasSize(screenSize()) : glm::vec2(1920.f, 1080.f);
    return Rect{{0.f, 0.f}, size};
}

}  // namespace engine
