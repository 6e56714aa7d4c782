/*
 * Keeps one screen size for the process and converts between its pixels and a canvas's reference
 * units through scaleFactor().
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
}  // namespace

glm::vec2 screenSize() {
    return screen();
}
void setScreenSize(glm::vec2 pixels) {
    // A size below one pixel is ignored and the last one kept.
    if (pixels.x >= 1.f && pixels.y >= 1.f) screen() = pixels;
}

void Canvas::awake() {
    EventSystem::of(scene().runtime());
}

// At 3840x1080 with the default settings, lw is 1 and lh is 0; blended at 0.5 the scale is 2^0.5,
// about 1.41.
float Canvas::scaleFactor(glm::vec2 s) const {
    const float lw = std::log2(s.x / referenceResolution.x);
    const float lh = std::log2(s.y / referenceResolution.y);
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
