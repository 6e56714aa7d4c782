// Geometry of UI images, pure and testable without a window: where a canvas rect lands
// in window pixels, and the triangles of a fill image (horizontal, vertical and
// radial fills) in canvas units with texture coordinates across the full rect.
//
// Canvas units are the reference layout (origin bottom-left, y up); a canvas scale
// factor s maps them to pixels of a window of size screen.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
};

// A canvas rect as window pixels with the origin at the top-left, y down:
// min is the top-left corner, max the bottom-right one.
Rect canvasRectToPixels(const Rect& canvasRect, float scale, glm::vec2 screen);

// Triangles (three vertices each) covering the filled part of the rect. An amount of
// 0 gives none; FillMethod::None and amount 1 give the whole rect as two triangles.
std::vector<UiVertex> fillGeometry(const Rect& rect, FillMethod method, int fillOrigin, bool clockwise,
                                   float amount);

// Triangles of a Disc (the ellipse inside the rect) or a Ring (the band of `ringWidth`
// of the shorter side along that ellipse's edge), in `segments` steps around; the whole
// rect for ImageShape::Rect.
std::vector<UiVertex> shapeGeometry(const Rect& rect, ImageShape shape, float ringWidth, int segments = 48);

// Signed-area sum of the triangles (positive), for checks and tests.
float trianglesArea(const std::vector<UiVertex>& triangles);

}  // namespace engine
