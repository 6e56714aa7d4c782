// The sub-buffer present of the desktop build: GLX_MESA_copy_sub_buffer under SDL's X11 driver.
#include "engine/platform/sub_buffer_present.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace engine {

struct SubBufferPresenter::Native {
    Display* display = nullptr;
    GLXDrawable drawable = 0;
};

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::forCurrentContext() {
    // GLX exists only under SDL's X11 driver, and even there SDL may have made an EGL
    // context (then no GLX context is current).
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return nullptr;
    Display* display = glXGetCurrentDisplay();
    const GLXContext context = glXGetCurrentContext();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !context || !drawable) return nullptr;
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return nullptr;
    if (!epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer")) return nullptr;
    if (!isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return nullptr;
    auto native = std::make_unique<Native>();
    native->display = display;
    native->drawable = drawable;
    return std::unique_ptr<SubBufferPresenter>(new SubBufferPresenter(std::move(native)));
}

SubBufferPresenter::SubBufferPresenter(std::unique_ptr<Native> native) : native_(std::move(native)) {}
SubBufferPresenter::~SubBufferPresenter() = default;

void SubBufferPresenter::show(const glm::ivec4& rect) const {
    if (rect.z <= 0 || rect.w <= 0) return;
    glXCopySubBufferMESA(native_->display, native_->drawable, rect.x, rect.y, rect.z, rect.w);
}

}  // namespace engine
