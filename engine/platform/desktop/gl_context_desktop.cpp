/*
 * Creates the desktop's GL context, trying core profile 3.3 first and ES 3.0 if that fails, and
 * supplies the window flags and vertical sync switch.
 */
#include "engine/platform/gl_context.h"

namespace engine {
namespace {

SDL_GLContext tryContext(SDL_Window* w, int profile, int major, int minor) {
    // SDL reads these attributes when it creates the context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return SDL_GL_CreateContext(w);
}

}  // namespace

SDL_GLContext createGlContext(SDL_Window* window, bool& es) {
    es = false;
    SDL_GLContext ctx = tryContext(window, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    if (!ctx) {
        es = true;
        ctx = tryContext(window, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    }
    // Null if both attempts failed; es is then true as well.
    return ctx;
}

Uint32 targetWindowFlags() {
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
}

bool setSwapInterval(bool vsync) {
    return SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0;
}

}  // namespace engine
