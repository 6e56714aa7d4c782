// The lit and UI shader programs of the GL backend, one program per feature set,
// compiled on first use and kept for the renderer's life. Each lit program carries its
// uniform locations and the frame's camera it last received, so the 3D pass uploads a
// camera's uniforms once per program instead of once per draw.
//
// Needs a current GL context. A variant that does not compile logs once and get()
// returns nullptr for it from then on (the surfaces using it are not drawn).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <epoxy/gl.h>

#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

struct LitVariant {
    int lights = 0;       // 0..shaders::kMaxLights
    int textureMode = 0;  // 0 none, 1 generated pattern, 2 camera picture
    bool noise = false;   // animated static mixed in
    bool unlit = false;   // lights ignored (lights must be 0)
};

struct LitProgram {
    GlProgram program;
    std::uint64_t cameraStamp = 0;  // the camera pass whose uniforms it holds
    GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1, fogRange = -1;
    GLint color = -1, textureScale = -1, emission = -1, noise = -1, time = -1, ambient = -1, fogColor = -1;
    GLint lightPosition = -1, lightDirection = -1, lightColor = -1, texture = -1;
};

class ShaderVariants {
public:
    LitProgram* lit(const LitVariant& variant);
    // UI modes 0..3 (see gl_shaders.h).
    GlProgram* ui(int mode);
    // Builds the variants every scene needs, so a broken driver shows at start-up.
    bool warmUp();

private:
    static constexpr int kLitCount = (shaders::kMaxLights + 1) * 3 * 2 * 2;
    std::array<std::unique_ptr<LitProgram>, kLitCount> lit_{};
    std::array<bool, kLitCount> litFailed_{};
    std::array<std::unique_ptr<GlProgram>, 4> ui_{};
    std::array<bool, 4> uiFailed_{};
};

}  // namespace engine
