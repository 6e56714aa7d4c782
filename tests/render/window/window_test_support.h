// Shared set-up of the window tests: the offscreen video driver (unless the caller
// chose one, e.g. x11 under xvfb-run), PNG loading and pixel statistics over regions
// given in window pixels from the top-left.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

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

}  // namespace render_test
