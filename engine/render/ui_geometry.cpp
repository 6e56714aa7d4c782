/*
 * Turns UI rectangles, fills, discs and rings into plain lists of triangles, three vertices each
 * with none shared. Straight fills cut the rectangle, radial fills fan out from its centre, and
 * round shapes step along an ellipse. Texture coordinates are measured across the full rectangle,
 * so a partial fill shows a part of the picture instead of squeezing all of it in. The functions
 * keep no state, and a tiny lower bound on the size keeps the division finite for a flat
 * rectangle.
 */
#include "engine/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// lo and hi bound the part drawn, while full sets the texture coordinates: a quarter filled from
// the left runs from 0 to 0.25 in u.
void pushRect(std::vector<UiVertex>& out, const Rect& full, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 size = glm::max(full.size(), glm::vec2(1e-6f));
    auto v = [&](glm::vec2 p) { return UiVertex{p, (p - full.min) / size}; };
    const UiVertex a = v(lo), b = v({hi.x, lo.y}), c = v(hi), d = v({lo.x, hi.y});
    // The two triangles share the diagonal from lo to hi, and both wind counter-clockwise with y
    // up.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at angle radians leaves the rect.
glm::vec2 rayToEdge(const Rect& r, float angle) {
    const glm::vec2 c = r.center(), h = r.size() * 0.5f;
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // tx and ty are the distances along the ray to the side edges and to the top or bottom edge;
    // the nearer one is where it leaves. A direction almost parallel to an edge gets a huge
    // distance, so the other axis decides.
    const float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
}  // namespace

Rect canvasRectToPixels(const Rect& r, float scale, glm::vec2 screen) {
    // Flipping y swaps the corners' roles: at scale 2 on a screen 1000 high, y from 10 to 60
    // becomes 880 to 980, so max.y gives the top.
    return {{r.min.x * scale, screen.y - r.max.y * scale}, {r.max.x * scale, screen.y - r.min.y * scale}};
}

std::vector<UiVertex> fillGeometry(const Rect& rect, FillMethod method, int origin, bool clockwise,
                                   float amount) {
    std::vector<UiVertex> out;
    amount = std::clamp(amount, 0.f, 1.f);
    // None ignores the amount, so it must not leave here even at 0.
    if (amount <= 0.f && method != FillMethod::None) return out;
    const glm::vec2 lo = rect.min, hi = rect.max, size = rect.size();
    switch (method) {
        case FillMethod::None:
            pushRect(out, rect, lo, hi);
            break;
        case FillMethod::Horizontal:
            // Origin 1 keeps the right edge fixed and grows leftwards; other values grow from the
            // left. Vertical does the same with top and bottom.
            if (origin == 1)
                pushRect(out, rect, {hi.x - size.x * amount, lo.y}, hi);
            else
                pushRect(out, rect, lo, {lo.x + size.x * amount, hi.y});
            break;
        case FillMethod::Vertical:
            if (origin == 1)
                pushRect(out, rect, {lo.x, hi.y - size.y * amount}, hi);
            else
                pushRect(out, rect, lo, {hi.x, lo.y + size.y * amount});
            break;
        case FillMethod::Radial360: {
            if (amount >= 1.f) {
                pushRect(out, rect, lo, hi);
                break;
            }
            // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise is a decreasing angle (y up).
            static constexpr float kStart[4] = {-0.5f * kPi, 0.f, 0.5f * kPi, kPi};
            // The double modulo keeps the index within the table for any origin: -1 reads entry 3
            // and 5 reads entry 1.
            const float start = kStart[((origin % 4) + 4) % 4];
            const float sign = clockwise ? -1.f : 1.f;
            const float sweep = amount * 2.f * kPi;
            // Break the sweep at the rect's corners so every fan triangle lies against one edge.
            std::vector<float> stops{0.f, sweep};
            const glm::vec2 h = size * 0.5f;
            for (glm::vec2 corner :
                 {glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y), glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y)}) {
                // The corner's angle becomes its distance from the start in the direction of the
                // sweep, from 0 up to a full turn. In a square filled counter-clockwise from the
                // bottom, the lower right corner lies at 45 degrees, so an amount of 0.25 gets
                // stops at 0, 45 and 90.
                float s = std::fmod((std::atan2(corner.y, corner.x) - start) * sign, 2.f * kPi);
                if (s < 0.f) s += 2.f * kPi;
                if (s > 0.f && s < sweep) stops.push_back(s);
            }
            // The corners were added in a fixed order, but the fan joins neighbouring stops.
            std::sort(stops.begin(), stops.end());
            const glm::vec2 c = rect.center();
            const glm::vec2 safe = glm::max(size, glm::vec2(1e-6f));
            auto v = [&](glm::vec2 p) { return UiVertex{p, (p - lo) / safe}; };
            for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
                const glm::vec2 a = rayToEdge(rect, start + sign * stops[i]);
                const glm::vec2 b = rayToEdge(rect, start + sign * stops[i + 1]);
                // A clockwise fill steps through falling angles, so its triangles wind the
                // opposite way to those of pushRect.
                out.insert(out.end(), {v(c), v(a), v(b)});
            }
            break;
        }
    }
    return out;
}

std::vector<UiVertex> shapeGeometry(const Rect& rect, ImageShape shape, float ringWidth, int segments) {
    std::vector<UiVertex> out;
    if (shape == ImageShape::Rect) {
        pushRect(out, rect, rect.min, rect.max);
        return out;
    }
    segments = std::max(segments, 8);
    const glm::vec2 c = rect.center(), outer = rect.size() * 0.5f;
    // The width is a share of the shorter side: 0.1 of a 200 by 100 rectangle is a band of 10,
    // leaving inner half-axes of 90 and 40.
    const float band = std::clamp(ringWidth, 0.f, 0.5f) * std::min(rect.size().x, rect.size().y);
    const glm::vec2 inner =
        shape == ImageShape::Ring ? glm::max(outer - glm::vec2(band), glm::vec2(0.f)) : glm::vec2(0.f);
    const glm::vec2 safe = glm::max(rect.size(), glm::vec2(1e-6f));
    auto v = [&](glm::vec2 p) { return UiVertex{p, (p - rect.min) / safe}; };
    for (int i = 0; i < segments; ++i) {
        // Both angles come from the index, so one step's end equals the next step's start and no
        // gap opens between segments.
        const float a0 = 2.f * kPi * static_cast<float>(i) / segments;
        const float a1 = 2.f * kPi * static_cast<float>(i + 1) / segments;
        const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const glm::vec2 o0 = c + d0 * outer, o1 = c + d1 * outer;
        if (shape == ImageShape::Disc) {
            out.insert(out.end(), {v(c), v(o0), v(o1)});
            continue;
        }
        const glm::vec2 i0 = c + d0 * inner, i1 = c + d1 * inner;
        // Each step of a ring is a four-sided piece between the inner and outer ellipse, split
        // into two triangles.
        out.insert(out.end(), {v(i0), v(o0), v(o1), v(i0), v(o1), v(i1)});
    }
    return out;
}

float trianglesArea(const std::vector<UiVertex>& t) {
    float sum = 0.f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec2 a = t[i + 1].position - t[i].position, b = t[i + 2].position - t[i].position;
        // The absolute value is taken per triangle, so opposite windings do not cancel;
        // overlapping triangles count twice.
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

}  // namespace engine
