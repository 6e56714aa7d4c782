// A view of the scene. Enabled cameras are drawn in ascending depth order; each
// fills its viewport (normalized 0..1 of the window, origin bottom-left) or, with a
// targetTexture name, a render target of targetSize pixels that materials and UI
// images can show by that name (the camera monitor). A camera looks along its +Z.
//
// The engine's space is left-handed (Y up, +Z forward); viewMatrix() converts to
// OpenGL's right-handed eye space by mirroring Z, so game code never flips an axis.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.05f;    // metres
    float farClip = 60.f;
    Rect viewport{{0.f, 0.f}, {1.f, 1.f}};
    int depth = 0;              // lower draws first
    std::string targetTexture;  // empty: the window
    glm::ivec2 targetSize{320, 180};
    glm::vec3 clearColor{0.01f, 0.01f, 0.015f};
    glm::vec3 ambient{0.05f, 0.05f, 0.06f};
    glm::vec3 fogColor{0.01f, 0.01f, 0.015f};
    float fogStart = 4.f;  // metres; fog is linear from start to end
    float fogEnd = 22.f;
    // A closed room the camera stands in, in world space (axis-aligned, metres): what lies
    // wholly outside it is behind its walls, so it is not drawn. Min not below max: none.
    glm::vec3 enclosureMin{0.f};
    glm::vec3 enclosureMax{0.f};
    bool enclosed() const { return glm::all(glm::lessThan(enclosureMin, enclosureMax)); }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

// The view matrix of an eye placed by a world matrix (scale is ignored).
glm::mat4 viewFromWorld(const glm::mat4& cameraToWorld);
// Viewport in pixels (x, y from the bottom-left, width, height) of a target size.
glm::ivec4 viewportPixels(const Rect& normalized, glm::ivec2 target);

}  // namespace engine
