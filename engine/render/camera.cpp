/*
 * Builds the view and projection matrices of a camera and turns a normalized viewport into whole
 * pixels, clamping out-of-range settings on the way.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

glm::mat4 viewFromWorld(const glm::mat4& cameraToWorld) {
    glm::mat4 rigid(1.f);
    for (int i = 0; i < 3; ++i) rigid[i] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[i])), 0.f);
    rigid[3] = cameraToWorld[3];
    // An inverted rigid transform puts points ahead at positive z; OpenGL looks along negative z,
    // so the mirror comes last.
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
    return mirrorZ * glm::inverse(rigid);
}

glm::mat4 Camera::viewMatrix() const {
    return viewFromWorld(transform().localToWorld());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    const float n = std::max(nearClip, 0.001f);
    const float f = std::max(farClip, n + 0.01f);
    return glm::perspective(glm::radians(fov), aspect > 0.f ? aspect : 1.f, n, f);
}

glm::ivec4 viewportPixels(const Rect& r, glm::ivec2 target) {
    const glm::vec2 lo = glm::clamp(r.min, glm::vec2(0.f), glm::vec2(1.f));
    const glm::vec2 hi = glm::clamp(r.max, lo, glm::vec2(1.f));
    const glm::vec2 t(target);
    const int x = static_cast<int>(std::lround(lo.x * t.x)), y = static_cast<int>(std::lround(lo.y * t.y));
    // Differences of rounded edges, so neighbours meet: 1281 pixels split at 0.5 give 0 to 641 and
    // 641 to 1281, widths 641 and 640.
    const int w = static_cast<int>(std::lround(hi.x * t.x)) - x,
              h = static_cast<int>(std::lround(hi.y * t.y)) - y;
    return {x, y, w, h};
}

}  // namespace engine
