// The rectangle of a UI element, laid out against its parent's rectangle (or the
// canvas) with anchors, a pivot, an anchored position and a size delta, in canvas
// reference units (the 1920x1080 reference, origin bottom-left, y up).
//
//   anchors 0..1 of the parent rect; equal anchors give a fixed-size rect of
//   sizeDelta placed at anchoredPosition from the anchor point; spread anchors
//   stretch, with sizeDelta adding to the anchored span.
//
// Each axis on its own: equal anchors are placed in the parent's safe area (clear of
// the screen's rounded corners and notch, canvas.h), spread anchors in its whole rect.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    // Convenience set-ups for builders.
    RectTransform& fixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    RectTransform& stretch(glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1}, glm::vec2 inset = {0, 0});

    // The rectangle in canvas reference units.
    Rect rect() const;
    // The four corners in canvas reference units: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(glm::vec2 out[4]) const;
};

// The layout rect of an object: its RectTransform's, or the canvas reference rect.
Rect layoutRectOf(const Object& object);
// The part of it clear of the screen's insets: the canvas rect less the insets, and a
// rect's own clipped to its parent's (the whole rect while the insets are zero).
Rect safeLayoutRectOf(const Object& object);

}  // namespace engine
