#include "engine/platform/gl_context.h"

namespace engine {

SDL_GLContext createGlContext(SDL_Window* window, bool& es) {
    es = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(window);
}

// Resizable: SDL sizes the canvas from the page (its size, its rotation); high-DPI: the
// canvas's pixels follow the device pixel ratio, which the page caps (web/site/page.js).
Uint32 targetWindowFlags() {
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
}

// The animation frames are the page's vertical sync; a frame-rate cap skips some of them
// (engine/platform/web/window_loop_frames.cpp). SDL's swap interval would instead move the
// page's loop onto timers, so it is never set.
bool setSwapInterval(bool vsync) {
    return vsync;
}

}  // namespace engine
