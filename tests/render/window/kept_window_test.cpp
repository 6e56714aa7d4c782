// What reaches the screen from a window that keeps its picture (a software rasterizer
// under X): read back from the X server, not from GL, the window shows the whole picture
// at first, a change drawn into a few rectangles, and the picture where it belongs after
// the window was resized (the driver sizes its back buffer only at a swap). Runs under a
// real X display (SDL_VIDEODRIVER=x11, e.g. xvfb-run) and skips elsewhere.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// Last: Xlib's macros (None, Bool, Status) clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The window's pixel at x, y from its top-left, as the X server has it (0xRRGGBB).
unsigned long onScreen(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

bool reddish(unsigned long p) {
    return (p >> 16 & 0xff) > 150 && (p >> 8 & 0xff) < 80 && (p & 0xff) < 80;
}
bool greenish(unsigned long p) {
    return (p >> 8 & 0xff) > 150 && (p >> 16 & 0xff) < 80 && (p & 0xff) < 80;
}
bool dark(unsigned long p) {
    return (p >> 16 & 0xff) < 40 && (p >> 8 & 0xff) < 40 && (p & 0xff) < 40;
}

TEST(KeptWindow, TheScreenShowsTheWholePictureItsChangesAndItAfterAResize) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::strcmp(video, "x11") != 0) GTEST_SKIP() << "needs an X display (SDL_VIDEODRIVER=x11)";
    auto window = engine::Window::open({.size = {320, 180}, .vsync = false});
    if (!window) GTEST_SKIP() << "no GL window";
    if (!window->keepsPicture()) GTEST_SKIP() << "this driver swaps the whole picture";
    engine::Runtime runtime;
    engine::Image* top = nullptr;
    runtime.registerScene(0, "Ui", [&](engine::Scene& s) {
        engine::Object& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::RectTransform>().stretch();
        engine::Object& half = s.createObject("TopHalf", &canvas);
        half.addComponent<engine::RectTransform>().stretch({0.f, 0.5f}, {1.f, 1.f});
        top = &half.addComponent<engine::Image>();
        top->color = {0.9f, 0.1f, 0.1f, 1.f};
    });
    runtime.loadSceneNow(0);
    auto renderer = engine::GlRenderer::create(2);
    ASSERT_NE(renderer, nullptr);
    renderer->setWindowKeepsPicture(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            window->beginFrame();
            const glm::ivec2 size = window->drawableSize();
            engine::setScreenSize(glm::vec2(size));
            runtime.frame(1.f / 60.f);
            renderer->render(runtime.scene(), size, 0.f);
            if (renderer->stats().presented) window->show(renderer->stats().changed);
        }
    };
    auto expectHalves = [&](bool (*upper)(unsigned long), const char* when) {
        const glm::ivec2 size = window->drawableSize();
        EXPECT_TRUE(upper(onScreen(window->native(), size.x / 2, size.y / 4))) << when;
        EXPECT_TRUE(upper(onScreen(window->native(), 4, 4))) << when;
        EXPECT_TRUE(dark(onScreen(window->native(), size.x / 2, size.y * 3 / 4))) << when;
        EXPECT_TRUE(dark(onScreen(window->native(), size.x - 4, size.y - 4))) << when;
    };
    frames(3);
    expectHalves(reddish, "first frames");
    top->color = {0.1f, 0.9f, 0.1f, 1.f};
    frames(1);
    EXPECT_TRUE(renderer->stats().presented);
    expectHalves(greenish, "a change");
    SDL_SetWindowSize(window->native(), 240, 300);
    for (int i = 0; i < 50 && window->drawableSize() != glm::ivec2(240, 300); ++i) {
        frames(1);
        SDL_Delay(10);
    }
    ASSERT_EQ(window->drawableSize(), glm::ivec2(240, 300));
    frames(2);
    expectHalves(greenish, "resized");
}

}  // namespace
