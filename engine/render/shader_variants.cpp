#include "engine/render/shader_variants.h"

#include <algorithm>
#include <string>

namespace engine {

LitProgram* ShaderVariants::lit(const LitVariant& v) {
    const int lights = v.unlit ? 0 : std::clamp(v.lights, 0, shaders::kMaxLights);
    const int mode = std::clamp(v.textureMode, 0, 2);
    const int index = ((lights * 3 + mode) * 2 + (v.noise ? 1 : 0)) * 2 + (v.unlit ? 1 : 0);
    if (lit_[index]) return lit_[index].get();
    if (litFailed_[index]) return nullptr;
    const std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n#define TEXTURE_MODE " +
                                std::to_string(mode) + "\n#define STATIC " + (v.noise ? "1" : "0") +
                                "\n#define UNLIT " + (v.unlit ? "1" : "0") + "\n";
    auto p = std::make_unique<LitProgram>();
    if (!p->program.compile(defines + shaders::kLitVertex, defines + shaders::kLitFragment, "lit")) {
        litFailed_[index] = true;
        return nullptr;
    }
    GlProgram& g = p->program;
    p->model = g.uniform("uModel");
    p->normalMatrix = g.uniform("uNormalMatrix");
    p->viewProjection = g.uniform("uViewProjection");
    p->cameraPosition = g.uniform("uCameraPosition");
    p->fogRange = g.uniform("uFogRange");
    p->color = g.uniform("uColor");
    p->textureScale = g.uniform("uTextureScale");
    p->emission = g.uniform("uEmission");
    p->noise = g.uniform("uStatic");
    p->time = g.uniform("uTime");
    p->ambient = g.uniform("uAmbient");
    p->fogColor = g.uniform("uFogColor");
    p->lightPosition = g.uniform("uLightPosition");
    p->lightDirection = g.uniform("uLightDirection");
    p->lightColor = g.uniform("uLightColor");
    p->texture = g.uniform("uTexture");
    glUseProgram(g.id());
    if (p->texture >= 0) glUniform1i(p->texture, 0);
    lit_[index] = std::move(p);
    return lit_[index].get();
}

GlProgram* ShaderVariants::ui(int mode) {
    mode = std::clamp(mode, 0, 3);
    if (ui_[mode]) return ui_[mode].get();
    if (uiFailed_[mode]) return nullptr;
    const std::string defines = "#define UI_MODE " + std::to_string(mode) + "\n";
    auto p = std::make_unique<GlProgram>();
    if (!p->compile(defines + shaders::kUiVertex, defines + shaders::kUiFragment, "ui")) {
        uiFailed_[mode] = true;
        return nullptr;
    }
    ui_[mode] = std::move(p);
    return ui_[mode].get();
}

bool ShaderVariants::warmUp() {
    bool ok = lit({.lights = 1}) && lit({.textureMode = 1, .unlit = true});
    for (int mode = 0; mode < 4; ++mode) ok = ui(mode) && ok;
    return ok;
}

}  // namespace engine
