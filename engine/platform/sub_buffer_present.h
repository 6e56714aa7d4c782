// Putting part of a window's back buffer on screen without swapping it, where the GL
// driver can: a software rasterizer under X with GLX_MESA_copy_sub_buffer.
//
// Why: there a swap copies the whole back buffer to the X server (3.7 MB at 1280x720, on
// the cores the game runs on) and leaves the back buffer undefined, so every shown frame
// had to write the whole window again, a shader pass over every pixel. With the back
// buffer never swapped it keeps its pixels, and a frame that changes a small screen in the
// room writes and shows only that. On a GPU a swap is cheap and waits for the vertical
// blank (a sub-buffer copy would tear), so it is not used there.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class SubBufferPresenter {
  public:
    // For the GL context current on this thread; nullptr when the driver cannot (not X,
    // not GLX, no extension, or a hardware renderer).
    static std::unique_ptr<SubBufferPresenter> forCurrentContext();
    ~SubBufferPresenter();
    SubBufferPresenter(const SubBufferPresenter&) = delete;
    SubBufferPresenter& operator=(const SubBufferPresenter&) = delete;

    // Copies a rectangle of the back buffer to the window: x, y its lower-left corner and
    // z, w its size, in pixels with y up as GL counts. Flushes the GL commands first.
    void show(const glm::ivec4& rect) const;

  private:
    struct Native;
    explicit SubBufferPresenter(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

// A software rasterizer by its GL_RENDERER string (Mesa's llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const char* rendererName);

}  // namespace engine
