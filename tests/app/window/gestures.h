// Scripted gestures for the window tests: fingers of a touch screen and the mouse as
// SDL sends them, placed in the 1920x1080 reference layout and pushed at frames of a
// window run. A gesture is a list of steps; drag() and tap() build the common ones.
#pragma once

#include <functional>
#include <vector>

#include "window_game.h"

namespace app_test {

struct GestureStep {
    enum class Kind { Down, Move, Up, FocusLost, MouseLeftUnseen };
    int frame = 0;
    Kind kind = Kind::Down;
    int finger = 0;            // 0 the mouse, 1.. a finger of the touch screen
    glm::vec2 at{0.f};         // reference units, origin bottom-left
    const char* on = nullptr;  // when set, `at` is from the centre of this object's rect
};
using Gesture = std::vector<GestureStep>;

inline constexpr int kMouse = 0;

// Down at `from` on `frame`, moved in even steps to `to` over `frames` frames, held until
// `liftFrame` (none when < 0), where it lifts.
inline Gesture drag(int finger, glm::vec2 from, glm::vec2 to, int frame, int frames, int liftFrame) {
    using K = GestureStep::Kind;
    Gesture g{{frame, K::Down, finger, from}};
    for (int i = 1; i <= frames; ++i)
        g.push_back({frame + i, K::Move, finger, from + (to - from) * (static_cast<float>(i) / frames)});
    if (liftFrame >= 0) g.push_back({liftFrame, K::Up, finger, to});
    return g;
}
// The same moves and lift for a finger that is already down.
inline Gesture slide(int finger, glm::vec2 from, glm::vec2 to, int frame, int frames, int liftFrame) {
    Gesture g = drag(finger, from, to, frame - 1, frames, liftFrame);
    g.erase(g.begin());
    return g;
}
inline Gesture tap(int finger, glm::vec2 at, int frame) {
    return {{frame, GestureStep::Kind::Down, finger, at}, {frame + 2, GestureStep::Kind::Up, finger, at}};
}
inline Gesture operator+(Gesture a, const Gesture& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Down on the named control on `frame`, up on `liftFrame`.
inline Gesture press(int finger, const char* control, int frame, int liftFrame) {
    return {{frame, GestureStep::Kind::Down, finger, {0.f, 0.f}, control},
            {liftFrame, GestureStep::Kind::Up, finger, {0.f, 0.f}, control}};
}

// Pushes the gesture's steps of this frame; `centre` gives a named control's centre
// (reference units) for the steps placed on one.
inline void pushGesture(const Gesture& g, int frame,
                        const std::function<glm::vec2(const char*)>& centre = {}) {
    using K = GestureStep::Kind;
    for (const GestureStep& s : g) {
        if (s.frame != frame) continue;
        const glm::vec2 px = windowPoint(s.at + (s.on && centre ? centre(s.on) : glm::vec2(0.f)));
        switch (s.kind) {
            case K::FocusLost:
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case K::MouseLeftUnseen:
                // The button went up over another window: only a motion without it arrives.
                pushMouse(Mouse::MoveUnheld, px);
                break;
            case K::Down:
            case K::Move:
            case K::Up:
                if (s.finger == kMouse) {
                    pushMouse(s.kind == K::Down   ? Mouse::Down
                              : s.kind == K::Move ? Mouse::Move
                                                  : Mouse::Up,
                              px);
                } else {
                    pushFinger(s.kind == K::Down   ? SDL_FINGERDOWN
                               : s.kind == K::Move ? SDL_FINGERMOTION
                                                   : SDL_FINGERUP,
                               s.finger, px);
                }
                break;
        }
    }
}

}  // namespace app_test
