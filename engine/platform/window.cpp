/*
 * Brings up SDL video, then the window, then its GL context, and undoes them in reverse order,
 * both when a step of open() fails and in the destructor. Each frame is meant to sit between
 * beginFrame(), which records the drawable's size, and show(), which takes one of three paths:
 * partial presents through the presenter, nothing on the offscreen driver, or a full swap.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/sub_buffer_present.h"

namespace engine {
std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string* why) {
    // Failure paths call this before they tear anything down, because later SDL calls may replace
    // the text that SDL_GetError() returns.
    auto fail = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        else
            log::error("platform: ", reason);
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(std::string("no video device (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The attributes have to be set before SDL_CreateWindow, which picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the renderer draws its 3D views into pictures of its own and lays
    // only flat layers (the stretched picture, the UI) into the window, and a software
    // rasterizer fills a window without one on its fast path for such layers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | targetWindowFlags();
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Clamped per component: a request for 1280x20 opens at 1280x64.
    const glm::ivec2 size = glm::max(s.size, glm::ivec2(64, 64));
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                     size.y, flags);
    if (!w) {
        fail(std::string("cannot create an OpenGL window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    bool es = false;
    SDL_GLContext ctx = createGlContext(w, es);
    if (!ctx) {
        fail(std::string("no OpenGL 3.3 or GLES 3.0 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> out(new Window());
    out->window_ = w;
    out->context_ = ctx;
    out->fullscreen_ = s.fullscreen;
    out->es_ = es;
    // The swap interval and the presenter below both act on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(w, ctx);
    out->setVsync(s.vsync);
    const char* video = SDL_GetCurrentVideoDriver();
    out->offscreen_ = video && std::strcmp(video, "offscreen") == 0;
    out->presenter_ = SubBufferPresenter::forCurrentContext();
    if (out->presenter_) log::info("platform: frames show only what changed (software rasterizer)");
    return out;
}

Window::~Window() {
    // The presenter was made for this context, so it goes while the context still exists.
    presenter_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::beginFrame() {
    const glm::ivec2 size = drawableSize();
    // A zero drawnSize_ means no frame has begun, so the first frame never swaps here. Going from
    // 1280x720 to 1600x900 swaps once; the next frame finds equal sizes.
    if (presenter_ && drawnSize_ != glm::ivec2(0) && size != drawnSize_) swap();
    drawnSize_ = size;
}

void Window::show(const std::vector<PixelRect>& changed) {
    if (presenter_) {
        // Corners become origin and extent: min (10, 20) and max (110, 70) give (10, 20, 100, 50).
        // An empty list shows nothing.
        for (const PixelRect& r : changed) presenter_->show({r.min, r.max - r.min});
    } else if (!offscreen_) {
        swap();
    }
}

void Window::toggleFullscreen() {
    const bool want = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warn("platform: cannot switch full screen (", SDL_GetError(), ")");
        return;
    }
    // Reached only after SDL accepted the switch, so a failed one leaves the flag as it was.
    fullscreen_ = want;
}

bool Window::setVsync(bool on) {
    const bool ok = setSwapInterval(on);
    if (!ok && on)
        log::info("platform: the driver refuses vertical sync; the frame-rate cap paces frames instead");
    vsync_ = ok ? on : false;
    return ok;
}

}  // namespace engine
