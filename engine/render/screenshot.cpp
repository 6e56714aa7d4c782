/*
 * Reads the default framebuffer into rows ordered top first, then encodes such a picture as a PNG
 * through stb. Both steps rely on tightly packed four-byte pixels, so a row is always width * 4
 * bytes. Reading needs a current GL context and leaves framebuffer 0 bound.
 */
#include "engine/render/screenshot.h"

#include "gl_api.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

glm::ivec4 Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(0);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Pixels readFramebuffer(glm::ivec2 size) {
    Pixels out{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    if (size.x <= 0 || size.y <= 0) return out;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(out.rgba.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // GL hands back the bottom row first, so output row y comes from row size.y - 1 - y: at height
    // 720, row 0 copies row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row,
                    &out.rgba[static_cast<std::size_t>(y) * row]);
    // The window is opaque whatever the blending left in alpha.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool writePng(const std::filesystem::path& file, const Pixels& p) {
    if (p.width <= 0 || p.height <= 0) {
        log::error("render: nothing to write to ", file.string(), " (empty picture)");
        return false;
    }
    // With ec a folder that cannot be created does not throw; the failed write below reports it
    // instead.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        log::error("render: cannot write the screenshot ", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
