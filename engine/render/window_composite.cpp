/*
 * Collects the parts of a picture that must be drawn again, as a short list of rectangles that do
 * not overlap. markUiChanges() compares two frames' UI marks and feeds the differences to a
 * DirtyRegion, while stretchRect() and vertexBounds() produce rectangles in whole pixels, rounded
 * outwards. A region needs reset() with the picture's size before add(), since add() clips to that
 * size and the initial size of zero leaves nothing.
 */
#include "engine/render/window_composite.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

void DirtyRegion::reset(glm::ivec2 size) {
    size_ = size;
    rects_.clear();
}

void DirtyRegion::add(const PixelRect& r) {
    PixelRect c{glm::max(r.min, glm::ivec2(0)), glm::min(r.max, size_)};
    if (c.empty()) return;
    // Merge with everything it overlaps, repeatedly, since a merged rectangle may reach more.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it)
            if (it->overlaps(c)) {
                c = unite(c, *it);
                // Erasing invalidates the iterator, so the scan stops here and starts over with
                // the grown rectangle.
                rects_.erase(it);
                merged = true;
                break;
            }
    }
    // By now c overlaps no stored rectangle. Keeping the list free of overlaps is what lets area()
    // simply add up the sizes.
    rects_.push_back(c);
    if (rects_.size() > kMaxRects) {
        PixelRect all = rects_.front();
        for (const PixelRect& x : rects_) all = unite(all, x);
        rects_.assign(1, all);
    }
}

int DirtyRegion::area() const {
    int a = 0;
    for (const PixelRect& r : rects_) a += r.area();
    return a;
}

void markUiChanges(const std::vector<UiMark>& before, const std::vector<UiMark>& now, DirtyRegion& dirty) {
    // Where each element of this frame stood last frame.
    std::unordered_map<const void*, std::size_t> was;
    was.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) was.emplace(before[i].id, i);
    std::vector<bool> kept(before.size(), false);
    std::size_t lastIndex = 0;
    bool inOrder = true;
    for (const UiMark& b : now) {
        const auto it = was.find(b.id);
        if (it == was.end()) {
            dirty.add(b.drawn);  // appeared
            continue;
        }
        const UiMark& a = before[it->second];
        // Shared elements must come at rising positions of the old list. With A, B, C before and
        // C, A now, the positions are 2 then 0, so the order has changed.
        if (it->second < lastIndex) inOrder = false;
        lastIndex = it->second;
        kept[it->second] = true;
        if (b.moving || a.content != b.content || a.drawn.min != b.drawn.min ||
            a.drawn.max != b.drawn.max) {
            // The old place has to be redrawn too, or the element's former picture would stay
            // behind where the new one does not cover it.
            dirty.add(a.drawn);
            dirty.add(b.drawn);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) dirty.add(before[i].drawn);  // went
    // Elements that swapped their order change every pixel where they overlap.
    if (!inOrder)
        for (const UiMark& m : now) dirty.add(m.drawn);
}

PixelRect stretchRect(const PixelRect& r, glm::ivec2 from, glm::ivec2 to, int grow) {
    if (r.empty()) return {};
    // The lower bound of 1 avoids a division by zero for an empty source picture.
    const glm::vec2 scale = glm::vec2(to) / glm::vec2(glm::max(from, glm::ivec2(1)));
    // Low edges round down and high edges up, so partly covered pixels count. From width 100 to
    // 150, x from 3 to 5 becomes 4.5 to 7.5, then 4 to 8, and with grow 1 it ends as 3 to 9.
    const glm::ivec2 lo(std::floor(static_cast<float>(r.min.x) * scale.x),
                        std::floor(static_cast<float>(r.min.y) * scale.y));
    const glm::ivec2 hi(std::ceil(static_cast<float>(r.max.x) * scale.x),
                        std::ceil(static_cast<float>(r.max.y) * scale.y));
    return {glm::max(lo - grow, glm::ivec2(0)), glm::min(hi + grow, to)};
}

PixelRect vertexBounds(const float* xy, std::size_t vertices, std::size_t stride) {
    if (vertices == 0) return {};
    glm::vec2 lo(xy[0], xy[1]), hi = lo;
    for (std::size_t i = 1; i < vertices; ++i) {
        const glm::vec2 p(xy[i * stride], xy[i * stride + 1]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A pixel whose centre the edge reaches is drawn; one more on each side covers rounding.
    return {glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(glm::ceil(hi)) + 1};
}

}  // namespace engine
