/*
 * Keeps the screen size and insets as process-wide values, and converts between screen pixels and
 * canvas units. The conversions use the size the caller passes, not the stored one, so a round
 * trip needs the same size both ways.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
glm::vec2& screen() {
    static glm::vec2 size{1920.f, 1080.f};
    return size;
}
SafeAreaInsets& insets() {
    static SafeAreaInsets kept;
    return kept;
}
}  // namespace

glm::vec2 screenSize() {
    return screen();
}
void setScreenSize(glm::vec2 pixels) {
    // A size below one pixel either way, or NaN, leaves the last accepted size in place.
    if (pixels.x >= 1.f && pixels.y >= 1.f) screen() = pixels;
}

SafeAreaInsets safeAreaInsets() {
    // Held to half the screen each way here, not when set: the screen may shrink later.
    const glm::vec2 s = screen();
    SafeAreaInsets i = insets();
    // Shrinks a pair in proportion: on a screen 1000 wide, insets of 600 and 400 exceed 500
    // together and become 300 and 200.
    const auto hold = [](float& a, float& b, float most) {
        const float sum = a + b;
        if (sum > most) {
            a *= most / sum;
            b *= most / sum;
        }
    };
    hold(i.left, i.right, s.x * 0.5f);
    hold(i.top, i.bottom, s.y * 0.5f);
    return i;
}

void setSafeAreaInsets(SafeAreaInsets pixels) {
    const auto sane = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
    insets() = {sane(pixels.left), sane(pixels.top), sane(pixels.right), sane(pixels.bottom)};
}

void Canvas::awake() {
    EventSystem::of(scene().runtime());
}

float Canvas::scaleFactor(glm::vec2 s) const {
    const float lw = std::log2(s.x / referenceResolution.x);
    const float lh = std::log2(s.y / referenceResolution.y);
    // At 3840x1080 against 1920x1080, lw is 1 and lh is 0, so an even match gives 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

glm::vec2 Canvas::canvasSize(glm::vec2 s) const {
    return s / scaleFactor(s);
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 p, glm::vec2 s) const {
    return glm::vec2(p.x, s.y - p.y) / scaleFactor(s);
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 c, glm::vec2 s) const {
    const glm::vec2 px = c * scaleFactor(s);
    return {px.x, s.y - px.y};
}

}  // namespace engine
