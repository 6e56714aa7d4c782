// Shared set-up of the window tests: the offscreen video driver (unless the caller
// chose one, e.g. x11 under xvfb-run), PNG loading and pixel statistics over regions
// given in window pixels from the top-left.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/platform/window_loop.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Runtime;
}

namespace render_test {

inline void useOffscreenVideoUnlessSet() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    float luminance(int x, int y) const;
};

Picture loadPng(const std::filesystem::path& file);
// Share of pixels in the region brighter than threshold (0..255 luminance).
float brightShare(const Picture& p, const engine::Rect& region, float threshold);
float meanLuminance(const Picture& p, const engine::Rect& region);
float luminanceSpread(const Picture& p);  // standard deviation over the whole picture
std::filesystem::path tempFile(const std::string& name);

// Loads the runtime's scene 0, runs one frame and draws it once with a new renderer of
// the quality level, which it returns (nullptr when the renderer cannot be made).
std::unique_ptr<engine::GlRenderer> drawFirstFrame(engine::Runtime& runtime, glm::ivec2 size, int quality = 2);

// Puts a picture read with engine::readFramebuffer back into the default framebuffer
// (another renderer drew over it in between).
void writeFramebuffer(const engine::Pixels& picture);

// A hidden window of the given size that runs `frames` fixed 1/60 s frames unpaced,
// then writes `shot` (when given) as a PNG.
inline engine::WindowLoopOptions hiddenWindowOptions(glm::ivec2 size, int frames,
                                                     const std::filesystem::path& shot = {}) {
    engine::WindowLoopOptions o;
    o.size = size;
    o.hidden = true;
    o.vsync = false;
    o.frameRateCap = 0;
    o.frames = frames;
    o.fixedDeltaTime = 1.f / 60.f;
    o.screenshot = shot.string();
    return o;
}

}  // namespace render_test
