// OpenGL for the browser build: WebGL2, which is OpenGL ES 3.0, through emscripten's
// GLES 3.0 headers and library (no loader: the browser has every entry point). The
// desktop build's file of the same name gives the same calls through libepoxy. Only the
// renderer includes it.
#pragma once

#include <GLES3/gl3.h>

namespace engine {
// Always ES: WebGL2's shaders take the ES 3.0 header.
inline bool glContextIsEs() {
    return true;
}
// The pixel layout of a picture stretched onto the window (see the desktop's file).
inline GLenum glWindowLayout() {
    return GL_RGBA;
}
}  // namespace engine
