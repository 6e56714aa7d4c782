// What a player's desktop does to the window while a scene runs: shrinks it to a single
// pixel, minimises and restores it, moves it to another display. The game keeps running
// every frame with no GL error, and draws its scene again once the window is back.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "window_game.h"

namespace {

using app_test::Game;

constexpr unsigned kGlNoError = 0;

// Read through SDL so the test needs no GL loader of its own; the loop's context is current.
unsigned glError() {
    using GetError = unsigned (*)();
    static const auto get = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
    return get ? get() : kGlNoError;
}

void pushWindowEvent(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
}

class WindowChanges : public testing::TestWithParam<int> {};

TEST_P(WindowChanges, ShrunkToAPixelMinimisedAndMovedTheSceneRunsOnWithoutAGlError) {
    Game game(GetParam());
    constexpr int kFrames = 60;
    const auto file = render_test::tempFile("changes" + std::to_string(GetParam()) + ".png");
    engine::WindowLoopReport report;
    engine::WindowLoopOptions o = app_test::windowOptions(kFrames, file);
    o.report = &report;
    std::vector<std::string> errors;
    glm::ivec2 smallest{1 << 20};
    o.script = [&](engine::Runtime&, int frame) {
        if (const unsigned e = glError(); e != kGlNoError)
            errors.push_back("GL error " + std::to_string(e) + " before frame " + std::to_string(frame));
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        if (!w) return;
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(w, &width, &height);
        if (frame > 0) smallest = glm::min(smallest, glm::ivec2(width, height));
        switch (frame) {
            case 5:
                SDL_SetWindowSize(w, 1, 1);
                pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 1);
                break;
            case 20:
                SDL_MinimizeWindow(w);
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 30:
                SDL_RestoreWindow(w);
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                SDL_SetWindowSize(w, app_test::kWindow.x, app_test::kWindow.y);
                pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, app_test::kWindow.x, app_test::kWindow.y);
                break;
            case 40:
                SDL_SetWindowPosition(w, 2000, 100);
                pushWindowEvent(SDL_WINDOWEVENT_MOVED, 2000, 100);
                pushWindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED, 1);
                break;
            default:
                break;
        }
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_EQ(report.frames, kFrames) << "every frame ran";
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(glError(), kGlNoError) << "after the last frame";
    EXPECT_EQ(smallest, glm::ivec2(1, 1)) << "the window really was drawn at a pixel";
    EXPECT_GT(render_test::luminanceSpread(render_test::loadPng(file)), 8.f)
        << "the scene drawn again at full size";
    app_test::removeUnlessKept(file);
}

// The menu, the office night and the village night (3D, a live camera picture, the UI).
INSTANTIATE_TEST_SUITE_P(Scenes, WindowChanges, testing::Values(0, 3, 5));

}  // namespace
