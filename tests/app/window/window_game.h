// Window tests of the shipped game: a Game (game_fixture.h) run through engine::runWindowLoop,
// with SDL events pushed as the player's keyboard and window would send them, and
// screenshot regions given as UI placements (1920x1080 reference units) scaled to the
// test window.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/platform/window_loop.h"
#include "engine/ui/rect_transform.h"
#include "scenes/shared/ui_builder.h"
#include "window_test_support.h"

namespace app_test {

inline constexpr glm::ivec2 kWindow{640, 360};

inline engine::WindowLoopOptions windowOptions(int frames, const std::filesystem::path& shot = {}) {
    render_test::useOffscreenVideoUnlessSet();
    return render_test::hiddenWindowOptions(kWindow, frames, shot);
}

// A placement as window pixels from the top-left (the canvas scales 1920x1080 to 640x360).
inline engine::Rect pixelsOf(const scenes::Placement& p) {
    const float scale = static_cast<float>(kWindow.x) / 1920.f;
    const glm::vec2 c = p.anchor * glm::vec2(1920.f, 1080.f) + p.position;
    const glm::vec2 lo = (c - p.size * 0.5f) * scale, hi = (c + p.size * 0.5f) * scale;
    return {{lo.x, kWindow.y - hi.y}, {hi.x, kWindow.y - lo.y}};
}

// Share of pixels in a region that stand out from its typical (median) brightness by
// more than 40 of 255: glyphs on a plain background, whatever their colour.
float inkShare(const render_test::Picture& p, const engine::Rect& r);

inline void pushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A point of the 1920x1080 reference layout (origin bottom-left) as window pixels from the top-left.
inline glm::vec2 windowPoint(glm::vec2 reference) {
    const float scale = static_cast<float>(kWindow.x) / 1920.f;
    return {reference.x * scale, kWindow.y - reference.y * scale};
}

// The left mouse button as the window sends it: down, up, or a motion with it held
// (held false: moved with no button).
enum class Mouse { Down, Move, Up, MoveUnheld };
inline void pushMouse(Mouse what, glm::vec2 pixels) {
    static glm::ivec2 last{0, 0};  // motions carry their move since the last event, as SDL's do
    SDL_Event e{};
    const int x = static_cast<int>(pixels.x), y = static_cast<int>(pixels.y);
    if (what == Mouse::Move || what == Mouse::MoveUnheld) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = x - last.x;
        e.motion.yrel = y - last.y;
        e.motion.state = what == Mouse::Move ? SDL_BUTTON_LMASK : 0;
    } else {
        e.type = what == Mouse::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = what == Mouse::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    last = {x, y};
    SDL_PushEvent(&e);
}

// A finger of a touch screen, at window pixels (SDL sends them normalised to the window).
inline void pushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 pixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = pixels.x / static_cast<float>(kWindow.x);
    e.tfinger.y = pixels.y / static_cast<float>(kWindow.y);
    e.tfinger.pressure = 1.f;
    SDL_PushEvent(&e);
}

inline void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
}

// RENDER_TEST_KEEP_SHOTS=1 keeps the screenshots in the temporary folder to look at.
inline void removeUnlessKept(const std::filesystem::path& file) {
    if (!std::getenv("RENDER_TEST_KEEP_SHOTS")) std::filesystem::remove(file);
}

}  // namespace app_test
