// Redrawing only what changed in the window. The window's picture is put
// together offscreen (the stretched 3D picture, then the UI over it) and copied to the
// window each shown frame, or put together in the window itself when the window keeps
// its picture between frames; the next frame puts together again only the rectangles
// where something changed: pixels the 3D pass drew again, UI elements that appeared,
// went, moved or changed their look, and what moves by itself (static, camera pictures,
// the ad overlay, the frame-time counter). A still menu or a paused night then costs
// nothing or one copy of the window a frame. Pure math here, no GL: rectangles in
// pixels, y up as GL counts.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/picture_reuse.h"

namespace engine {

// A few rectangles inside a picture; overlapping ones are merged, and past kMaxRects
// everything becomes one rectangle around it all (drawing a little more beats many passes).
class DirtyRegion {
  public:
    static constexpr std::size_t kMaxRects = 8;
    void reset(glm::ivec2 size);
    void add(const PixelRect& r);
    void addWhole() { add({{0, 0}, size_}); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    int area() const;

  private:
    glm::ivec2 size_{0};
    std::vector<PixelRect> rects_;
};

// One drawn UI element: who it is, a hash of everything that decides its pixels, where
// its vertices reach, and whether it changes with nothing in the scene changing.
struct UiMark {
    const void* id = nullptr;
    std::uint64_t content = 0;
    PixelRect drawn;
    bool moving = false;
};

// Adds to dirty what differs between two frames' UI (each in draw order): the places of
// elements that appeared or went, the old and new places of those that changed and of
// those that move by themselves. While the elements both frames draw keep their order,
// nothing else can differ; when their order changed, every place an element is drawn.
void markUiChanges(const std::vector<UiMark>& before, const std::vector<UiMark>& now, DirtyRegion& dirty);

// A rectangle of a picture of size `from` as it lands on a picture of size `to` when
// stretched, grown by `grow` pixels (a smooth stretch reaches a pixel further).
PixelRect stretchRect(const PixelRect& r, glm::ivec2 from, glm::ivec2 to, int grow);

// The pixels a set of vertices (x, y pairs every `stride` floats) can touch.
PixelRect vertexBounds(const float* xy, std::size_t vertices, std::size_t stride);

}  // namespace engine
