// The lit and UI shader programs of the GL backend, one program per feature set,
// compiled on first use and kept for the renderer's life. Each lit program carries its
// uniform locations and the frame's camera it last received, so the 3D pass uploads a
// camera's uniforms once per program instead of once per draw.
//
// Needs a current GL context. A variant that does not compile logs once and get()
// returns nullptr for it from then on (the surfaces using it are not drawn).
#pragma once

#include "gl_api.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

// The lights of a draw come in this order in the uniform arrays: first the ones summed
// per vertex, then the spots whose cone alone is worked out per pixel, then the ones
// wholly per pixel.
struct LitVariant {
    int vertexLights = 0;  // vertexLights + edgeLights + pixelLights <= shaders::kMaxLights
    int edgeLights = 0;
    int pixelLights = 0;
    int textureMode = 0;  // 0 none, 1 generated pattern, 2 camera picture
    bool noise = false;   // animated static mixed in
    bool unlit = false;   // lights ignored (the light counts must be 0)
    bool skinned = false;  // vertices moved by up to kMaxSkinJoints joints (skin_pose.h)
};

struct LitProgram {
    GlProgram program;
    std::uint64_t cameraStamp = 0;  // the camera pass whose uniforms it holds
    GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1, fogRange = -1;
    GLint color = -1, textureScale = -1, emission = -1, noise = -1, time = -1, seed = -1, ambient = -1,
          fogColor = -1;
    GLint lightPosition = -1, lightDirection = -1, lightColor = -1, layer = -1, joints = -1;
};

// Texture units of the lit programs: the camera picture or the model's image a surface
// shows, and the array of generated patterns (bound once per pass).
inline constexpr int kPictureUnit = 0;
inline constexpr int kPatternUnit = 1;

// How a UI batch is coloured, one program each (UI_MODE in gl_shaders.h).
enum class UiMode : int { Flat, TextureAlpha, Pattern, StaticNoise, CameraPicture };

class ShaderVariants {
  public:
    // Counts out of range are clamped (past kMaxLights, pixel lights go first, then
    // edge lights).
    LitProgram* lit(const LitVariant& variant);
    static constexpr int kUiModes = 5;
    // With `layers` (up to kMaxCoverLayers) flat or static full-window layers folded over
    // the batch in its own pass, bit i of staticLayers making layer i static (see
    // UiBatch::layers); out of range, the layers are dropped.
    GlProgram* ui(UiMode mode, int layers = 0, unsigned staticLayers = 0);
    // The stretch of the 3D picture onto the window (its sampler on unit 0).
    GlProgram* stretch();
    // Builds the variants every scene needs, so a broken driver shows at start-up.
    bool warmUp();

  private:
    std::unordered_map<std::uint32_t, std::unique_ptr<LitProgram>> lit_;  // nullptr: failed
    // Per mode, a variant for each count of layers and choice of static ones among them.
    static constexpr int kCoverVariants = (2 << shaders::kMaxCoverLayers) - 1;
    std::array<std::unique_ptr<GlProgram>, kUiModes * kCoverVariants> ui_{};
    std::array<bool, kUiModes * kCoverVariants> uiFailed_{};
    std::unique_ptr<GlProgram> stretch_;
    bool stretchFailed_ = false;
};

}  // namespace engine
