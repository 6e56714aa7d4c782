// The window's GL context, one file per target (private to engine/platform): the desktop
// asks for OpenGL 3.3 core and falls back to GLES 3.0; the browser asks for WebGL2 (GLES
// 3.0) alone. The swap interval too: in the browser the page's animation frames pace
// every frame, and SDL's own swap interval there would re-time the page's loop.
#pragma once

#include <SDL.h>

namespace engine {

// A context made current on the window, or null; es tells whether it is OpenGL ES.
SDL_GLContext createGlContext(SDL_Window* window, bool& es);
// The window's window flags for the target beyond SDL_WINDOW_OPENGL.
Uint32 targetWindowFlags();
// Returns whether vertical sync is now as asked.
bool setSwapInterval(bool vsync);

}  // namespace engine
