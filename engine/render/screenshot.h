// Reading back the window's picture: pixels of the default framebuffer as RGBA rows
// top first, and a PNG file of them. Call before swapping buffers: after a swap the
// back buffer's contents are undefined.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;     // rows top first
    glm::ivec4 at(int x, int y) const;  // x, y from the top-left; zero outside
};

Pixels readFramebuffer(glm::ivec2 size);
// Logs and returns false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Pixels& pixels);

}  // namespace engine
