/*
 * Turns rendered pictures into numbers a window test can compare, and draws or restores the frames
 * themselves. A PNG is decoded to packed RGB, and the region statistics share one loop that clips
 * a rectangle to the picture and hands over each pixel's luminance. The drawing half loads a
 * scene, makes a renderer and draws one frame, or copies saved pixels back to the window through a
 * temporary texture, which needs a current GL context.
 */
#include "window_test_support.h"

#include <unistd.h>

#include <epoxy/gl.h>

#include "engine/core/runtime.h"

#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// GL drivers keep allocations until the process ends; leak checking would only report
// the driver, so the window tests run without it (the unit tests keep it on).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace render_test {

float Picture::luminance(int x, int y) const {
    // No bounds check here, so x and y must lie inside the picture, which forEach ensures by
    // clipping. In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

Picture loadPng(const std::filesystem::path& file) {
    Picture out;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &out.width, &out.height, &channels, 3);
    // An unreadable file gives a 0 by 0 picture, for which the statistics below return 0.
    if (!data) return {};
    out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return out;
}

namespace {
template <class F>
void forEach(const Picture& p, const engine::Rect& r, F f) {
    // Edges are cut to whole pixels and the far edge is left out: x from 10.7 to 20.2 visits
    // columns 10 to 19.
    const int x0 = std::max(0, static_cast<int>(r.min.x)), x1 = std::min(p.width, static_cast<int>(r.max.x));
    const int y0 = std::max(0, static_cast<int>(r.min.y)), y1 = std::min(p.height, static_cast<int>(r.max.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(p.luminance(x, y));
}
}  // namespace

float brightShare(const Picture& p, const engine::Rect& r, float threshold) {
    int n = 0, bright = 0;
    forEach(p, r, [&](float l) { ++n, bright += l > threshold; });
    return n ? static_cast<float>(bright) / n : 0.f;
}

float meanLuminance(const Picture& p, const engine::Rect& r) {
    int n = 0;
    double sum = 0;
    forEach(p, r, [&](float l) { ++n, sum += l; });
    return n ? static_cast<float>(sum / n) : 0.f;
}

float luminanceSpread(const Picture& p) {
    const engine::Rect all{{0.f, 0.f}, {static_cast<float>(p.width), static_cast<float>(p.height)}};
    const float mean = meanLuminance(p, all);
    double sum = 0;
    int n = 0;
    forEach(p, all, [&](float l) { ++n, sum += (l - mean) * (l - mean); });
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
}

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("night_shift_render_" + std::to_string(getpid()) + "_" + name);
}

std::unique_ptr<engine::GlRenderer> drawFirstFrame(engine::Runtime& runtime, glm::ivec2 size, int quality) {
    // When no renderer can be made, the scene stays loaded but no frame is run.
    runtime.loadSceneNow(0);
    auto renderer = engine::GlRenderer::create(quality);
    if (!renderer) return nullptr;
    runtime.frame(1.f / 60.f);
    renderer->render(runtime.scene(), size, 0.f);
    return renderer;
}

void writeFramebuffer(const engine::Pixels& picture) {
    // Rows bottom first, as GL counts, in a texture blitted over the window.
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    std::vector<std::uint8_t> bottomUp(picture.rgba.size());
    // Row 0 of the copy is the last row of the picture; with 3 rows the source order is 2, 1, 0.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.rgba[static_cast<std::size_t>(picture.height - 1 - y) * row], row,
                    &bottomUp[static_cast<std::size_t>(y) * row]);
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor box would also clip the blit, so it is turned off first and stays off on return.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
}

}  // namespace render_test
