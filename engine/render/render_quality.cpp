#include "engine/render/render_quality.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Measured on llvmpipe with two threads, office at 1280x720 (bench/render): the 3D
// pass dominates and scales with its pixels (half of it the pattern textures); the bilinear
// stretch onto the window costs about 3.5 ms at any level (nearest about 2 ms, and at
// exactly half size it only doubles pixels); the UI under 1 ms; the monitor about 2 ms
// per redraw, mostly per draw call, so it is redrawn 30 times a second below Ultra (by
// real time: at the 120 fps cap every other frame would be 60). A picture that changes
// every frame (turning, walking, a lunging figure) costs the 3D pass in full each time,
// so it is drawn at a smaller share while it changes: a moving picture hides the softer
// detail, and the still one is sharp again.
constexpr std::array<QualityProfile, kQualityLevels> kProfiles{{
    {.sceneScale = 0.5f,
     .lightsPerObject = 3,
     .shading = LightShading::PerVertex,
     .monitorScale = 0.6f,
     .monitorRate = 30,
     .smoothStretch = false},
    {.sceneScale = 0.6f,
     .movingScale = 0.45f,
     .lightsPerObject = 4,
     .shading = LightShading::PerVertex,
     .monitorScale = 0.8f,
     .monitorRate = 30},
    {.sceneScale = 0.75f,
     .movingScale = 0.5f,
     .lightsPerObject = 4,
     .shading = LightShading::SpotEdgesPerPixel,
     .monitorScale = 1.f,
     .monitorRate = 30},
    {.sceneScale = 1.f,
     .lightsPerObject = 8,
     .shading = LightShading::PerPixel,
     .monitorScale = 1.5f,
     .trilinear = true},
}};

}  // namespace

QualityProfile qualityProfile(int level) {
    return kProfiles[static_cast<std::size_t>(std::clamp(level, 0, kQualityLevels - 1))];
}

glm::ivec2 scaledSize(glm::ivec2 full, float scale) {
    full = glm::max(full, glm::ivec2(1));
    const glm::ivec2 scaled(std::lround(static_cast<float>(full.x) * scale),
                            std::lround(static_cast<float>(full.y) * scale));
    return glm::max(scaled, glm::ivec2(16));
}

}  // namespace engine
