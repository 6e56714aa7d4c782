// OpenGL for the desktop build: every entry point through libepoxy, which finds the
// driver's own (GL 3.3 core, or GLES 3.0 where that is all there is). The browser build's
// file of the same name gives the same calls from WebGL2. Only the renderer includes it.
#pragma once

#include <epoxy/gl.h>

namespace engine {
// The current context is OpenGL ES (its shaders take the ES header).
inline bool glContextIsEs() {
    return !epoxy_is_desktop_gl();
}
// The pixel layout of a picture stretched onto the window: the window's own (blue first
// in memory), given as the unsized internal format with this data format, so that Mesa's
// software rasterizer copies it on its fast path; ES has only RGBA.
inline GLenum glWindowLayout() {
    return glContextIsEs() ? GL_RGBA : GL_BGRA;
}
}  // namespace engine
