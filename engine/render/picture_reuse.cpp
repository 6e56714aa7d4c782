/*
 * Provides the hash and rectangle arithmetic for deciding whether a kept picture still holds and
 * which pixels to redraw. Signature folds bytes into a running value, so the same data added in
 * another order gives another result.
 */
#include "engine/render/picture_reuse.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Signature::add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle's corners must not count, or {0, 0} would stretch the result to the
    // picture's corner.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

PixelRect screenRect(glm::vec3 boxMin, glm::vec3 boxMax, const glm::mat4& modelViewProjection,
                     glm::ivec2 size) {
    const PixelRect whole{{0, 0}, size};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y,
                               i & 4 ? boxMax.z : boxMin.z};
        const glm::vec4 clip = modelViewProjection * glm::vec4(corner, 1.f);
        // Dividing by a w near zero or negative would misplace the corner, so one such corner
        // claims everything.
        if (clip.w <= 1e-4f) return whole;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const glm::vec2 px = glm::vec2(size) * 0.5f;
    const glm::ivec2 a = glm::ivec2(glm::floor((lo + 1.f) * px)) - 1,
                     b = glm::ivec2(glm::ceil((hi + 1.f) * px)) + 1;
    // An 800-pixel width with x from -0.5 to 0.5 gives 199 to 601.
    PixelRect r{glm::clamp(a, glm::ivec2(0), size), glm::clamp(b, glm::ivec2(0), size)};
    return r.empty() ? PixelRect{} : r;
}

}  // namespace engine
