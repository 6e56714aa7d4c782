// What each quality level of the display settings buys in the renderer. The levels are
// the display settings' (0 Low, 1 Medium, 2 High, 3 Ultra); the cost on a software
// rasterizer is almost all per pixel, so the levels trade pixels and per-pixel work:
// the 3D views are drawn into an offscreen picture at sceneScale of the window and
// stretched onto it (the UI is always drawn at the window's full size so text stays
// sharp), and lights are summed per vertex, which on the room's subdivided surfaces
// (see models.h) looks nearly the same as per pixel at a fraction of the cost.
//
// The game starts at High, which must hold 60 frames per second at 1280x720 on two
// CPU cores of Mesa's llvmpipe; Ultra is for real GPUs.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where a surface's lights are summed. A spot's cone edge is the one feature that
// vertices cannot carry (it is sharper than the surfaces' cells), so the middle
// setting works out exactly that per pixel and the rest of the spot per vertex.
enum class LightShading { PerVertex, SpotEdgesPerPixel, PerPixel };

struct QualityProfile {
    float sceneScale = 1.f;   // 3D picture size as a share of the window, per axis
    // While the picture changes from frame to frame (the view turning, something moving or
    // flickering in it) it is drawn at this share instead, and at sceneScale again on the
    // first frame it holds still; 0 draws it at sceneScale throughout.
    float movingScale = 0.f;
    int lightsPerObject = 8;  // strongest lights reaching an object that light it
    LightShading shading = LightShading::PerPixel;
    float monitorScale = 1.f;   // render-target size as a share of the camera's targetSize
    // Redraws a second of a render target and of the static, by real time (0: every frame).
    int monitorRate = 0;
    bool smoothStretch = true;  // bilinear stretch of the 3D picture; else nearest (for exact 2x)
    bool trilinear = false;     // mip filtering of the generated textures
};

inline constexpr int kQualityLevels = 4;

// The profile of a level; a level outside 0..kQualityLevels-1 is clamped.
QualityProfile qualityProfile(int level);

// Size in pixels of a picture drawn at a share of a size (never below 16x16).
glm::ivec2 scaledSize(glm::ivec2 full, float scale);

}  // namespace engine
