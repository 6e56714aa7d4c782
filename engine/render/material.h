// How a mesh surface looks: a base colour, an optional generated texture, an
// emission (surfaces that glow in the dark: screens, bulbs) and a static-noise
// amount (the camera monitor's interference). A loaded model's material may carry its
// own image instead of a pattern. A material may instead sample a
// render target by name: the live picture of a Camera whose targetTexture matches.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct TextureImage;

enum class TexturePattern { None, Noise, Wood, Tiles, Bricks };

struct Material {
    glm::vec4 color{1.f};
    TexturePattern pattern = TexturePattern::None;
    float textureScale = 1.f;  // repeats of the texture per UV unit
    glm::vec3 emission{0.f};   // added after lighting, unaffected by fog
    std::string renderTarget;  // non-empty: sample this camera target instead of a pattern
    float staticNoise = 0.f;   // 0..1 animated noise mixed over the surface
    bool unlit = false;        // colour (and texture) as is, still fogged
    // A model's own texture (a loaded base colour), sampled at the mesh's texture
    // coordinates and multiplied by color; used when there is no render target.
    std::shared_ptr<const TextureImage> image;
};

// The common case: a colour, optionally with a generated texture repeated scale times.
inline Material makeMaterial(glm::vec4 color, TexturePattern pattern = TexturePattern::None,
                             float textureScale = 1.f) {
    Material m;
    m.color = color;
    m.pattern = pattern;
    m.textureScale = textureScale;
    return m;
}

}  // namespace engine
