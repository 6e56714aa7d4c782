/*
 * Turns a feature set into a compiled GL program by putting #define lines before shared shader
 * source, and caches the result. Lit requests are first brought into range, then packed into an
 * integer key for a map; UI requests become an index into fixed arrays. A failed compile is
 * remembered too, so later requests get nullptr without compiling again. Returned pointers are
 * owned here and stay valid as long as this object, even when the map grows.
 */
#include "engine/render/shader_variants.h"

#include <algorithm>
#include <string>

#include "engine/render/skin_pose.h"

namespace engine {
namespace {

LitVariant clamped(LitVariant v) {
    if (v.unlit) {
        v.vertexLights = v.pixelLights = 0;
    } else {
        // Each clamp leaves the next kind only the room that remains. With a limit of 8, a request
        // for 6 vertex, 4 edge and 3 pixel lights becomes 6, 2 and 0.
        v.vertexLights = std::clamp(v.vertexLights, 0, shaders::kMaxLights);
        v.edgeLights = std::clamp(v.edgeLights, 0, shaders::kMaxLights - v.vertexLights);
        v.pixelLights = std::clamp(v.pixelLights, 0, shaders::kMaxLights - v.vertexLights - v.edgeLights);
    }
    v.textureMode = std::clamp(v.textureMode, 0, 2);
    return v;
}

// Packs a clamped variant into distinct bit fields. Light counts have four bits each, so
// kMaxLights must stay below 16 or different variants would share a program. One vertex light with
// texture mode 1 gives 1 + 4096 = 4097.
std::uint32_t key(const LitVariant& v) {
    return static_cast<std::uint32_t>(v.vertexLights) | static_cast<std::uint32_t>(v.edgeLights) << 4 |
           static_cast<std::uint32_t>(v.pixelLights) << 8 | static_cast<std::uint32_t>(v.textureMode) << 12 |
           (v.noise ? 1u : 0u) << 14 | (v.unlit ? 1u : 0u) << 15 | (v.skinned ? 1u : 0u) << 16;
}

}  // namespace

LitProgram* ShaderVariants::lit(const LitVariant& requested) {
    const LitVariant v = clamped(requested);
    const std::uint32_t k = key(v);
    if (auto it = lit_.find(k); it != lit_.end()) return it->second.get();
    auto flag = [](const char* name, int value) {
        return "#define " + std::string(name) + " " + std::to_string(value) + "\n";
    };
    const std::string defines = flag("VERTEX_LIGHTS", v.vertexLights) + flag("EDGE_LIGHTS", v.edgeLights) +
                                flag("PIXEL_LIGHTS", v.pixelLights) + flag("TEXTURE_MODE", v.textureMode) +
                                flag("STATIC", v.noise ? 1 : 0) + flag("UNLIT", v.unlit ? 1 : 0) +
                                flag("SKIN_JOINTS", v.skinned ? kMaxSkinJoints : 0) +
                                shaders::kLightFunctions + shaders::kNoiseFunctions;
    auto p = std::make_unique<LitProgram>();
    if (!p->program.compile(defines + shaders::kLitVertex, defines + shaders::kLitFragment, "lit")) {
        // The null entry marks the failure: the lookup above finds it and returns before
        // compiling.
        lit_[k] = nullptr;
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
    p->seed = g.uniform("uSeed");
    p->ambient = g.uniform("uAmbient");
    p->fogColor = g.uniform("uFogColor");
    p->lightPosition = g.uniform("uLightPosition");
    p->lightDirection = g.uniform("uLightDirection");
    p->lightColor = g.uniform("uLightColor");
    p->layer = g.uniform("uLayer");
    p->joints = g.uniform("uJoints");
    // glUniform1i writes to the program in use, so this one must be bound first; it stays bound on
    // return.
    glUseProgram(g.id());
    if (const GLint picture = g.uniform("uTexture"); picture >= 0) glUniform1i(picture, kPictureUnit);
    if (const GLint patterns = g.uniform("uPatterns"); patterns >= 0) glUniform1i(patterns, kPatternUnit);
    return (lit_[k] = std::move(p)).get();
}

GlProgram* ShaderVariants::ui(UiMode uiMode, int layers, unsigned staticLayers) {
    const int mode = std::clamp(static_cast<int>(uiMode), 0, kUiModes - 1);
    // The range of layers is tested first, which keeps the shift in the last test valid.
    if (layers < 0 || layers > shaders::kMaxCoverLayers || staticLayers >= (1u << layers)) layers = 0;
    if (layers == 0) staticLayers = 0;
    // 0 without layers; then (1 << layers) - 1 + staticLayers, below kCoverVariants.
    const int cover = (1 << layers) - 1 + static_cast<int>(staticLayers);
    // Two layers with only layer 1 static give cover 3 + 2 = 5, so mode 1 lands in slot 1 + 5 * 5
    // = 26.
    const auto slot = static_cast<std::size_t>(mode + kUiModes * cover);
    if (ui_[slot]) return ui_[slot].get();
    if (uiFailed_[slot]) return nullptr;
    std::string defines = "#define UI_MODE " + std::to_string(mode) + "\n";
    if (layers > 0)
        defines += "#define UI_LAYERS " + std::to_string(layers) + "\n#define UI_STATIC_LAYERS " +
                   std::to_string(staticLayers) + "\n";
    defines += shaders::kNoiseFunctions;
    auto p = std::make_unique<GlProgram>();
    if (!p->compile(defines + shaders::kUiVertex, defines + shaders::kUiFragment, "ui")) {
        uiFailed_[slot] = true;
        return nullptr;
    }
    ui_[slot] = std::move(p);
    return ui_[slot].get();
}

GlProgram* ShaderVariants::stretch() {
    if (stretch_) return stretch_.get();
    if (stretchFailed_) return nullptr;
    auto p = std::make_unique<GlProgram>();
    if (!p->compile(shaders::kStretchVertex, shaders::kStretchFragment, "stretch")) {
        stretchFailed_ = true;
        return nullptr;
    }
    glUseProgram(p->id());
    glUniform1i(p->uniform("uPicture"), 0);
    stretch_ = std::move(p);
    return stretch_.get();
}

bool ShaderVariants::warmUp() {
    bool ok = lit({.vertexLights = 1}) && lit({.textureMode = 1, .unlit = true});
    // Calling ui() before testing ok builds every mode even after an earlier failure.
    for (int mode = 0; mode < kUiModes; ++mode) ok = ui(static_cast<UiMode>(mode)) && ok;
    return stretch() && ok;
}

}  // namespace engine
