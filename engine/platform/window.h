// The game's window with an OpenGL context: SDL2, resizable, 1280x720 by default.
// Asks for GL 3.3 core and falls back to GLES 3.0 (phones, some EGL drivers); with
// SDL_VIDEODRIVER=offscreen SDL gives a real context through EGL with no X server. In the
// browser it is the page's canvas with a WebGL2 context (gl_context.h).
//
// open() never throws: without a display, or when no context can be made, it returns
// nullptr with the reason in *why (logged when why is null), and the caller takes the
// headless path or stops.
// The window owns SDL's video subsystem for its life; one window per process.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture_reuse.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Night Shift";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests: no visible window even under a real display
};

class SubBufferPresenter;

class Window {
  public:
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* why = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void swap();
    // The back buffer keeps its pixels from one frame to the next: it is never swapped,
    // and show() puts only the given part of it on screen (a software rasterizer under X,
    // see sub_buffer_present.h), or there is no screen at all (the offscreen driver,
    // whose surface a swap leaves as it is).
    bool keepsPicture() const { return presenter_ != nullptr || offscreen_; }
    // Called before a frame is drawn. A window that keeps its picture is never swapped, and
    // the driver gives its back buffer a new size only at a swap: after the window's size
    // changed it is swapped once here (showing the last picture again), and the frame then
    // drawn at the new size is a whole one anyway.
    void beginFrame();
    // Shows a frame: where it changed (pixels, y up as GL counts, see
    // RenderStats::changed) when the window keeps its picture, else a swap of the whole
    // back buffer.
    void show(const std::vector<PixelRect>& changed);
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Vertical sync; returns whether the driver accepted the change (the offscreen
    // driver does not), logging once when it refused.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    bool es() const { return es_; }
    SDL_Window* native() const { return window_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool es_ = false;
    bool offscreen_ = false;
    glm::ivec2 drawnSize_{0};  // the drawable's size when the last frame began
    std::unique_ptr<SubBufferPresenter> presenter_;
};

}  // namespace engine
