// SDL events into the engine's Input: keyboard (by physical key position, so WASD
// works on any layout), the mouse as touch 0, real touches as touches 1, 2, ...
// (the smallest free id, kept for the finger's life), and game controllers through
// SDL's game controller interface:
//
//   left stick, D-pad   -> axes "Horizontal" / "Vertical"
//   every button        -> its Key::Pad* key (the D-pad: PadUp, PadDown, PadLeft, PadRight)
//   and, as the keyboard would:
//   A -> Space   B -> Backspace   X -> F   Y -> Tab
//   LB -> Q   RB -> E   Start -> Escape   Back -> Tab
//
// The focus navigator (focus_navigator.h) moves between on-screen controls on the
// D-pad and presses the focused one with A; the keyboard keys make the shoulders work
// the office doors, Start pause, B go back and A jump in the arena.
//
// Positions are drawable pixels (top-left origin): window points times pointScale,
// so UI hit tests match what is drawn on high-DPI screens. The mouse events SDL
// synthesises from touches are ignored (the touch itself already arrived).
//
// Nothing stays held by a press the game never hears end: a mouse motion that no
// longer carries the left button ends the mouse's touch (its release went to another
// window), and cancelTouches (the window losing the focus, the page hidden) cancels
// every touch, fingers and the mouse's, so what they held lets go.
#pragma once

#include <glm/glm.hpp>
#include <map>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

// The engine key of an SDL scancode; Key::Unknown for keys the game does not use.
Key keyFromScancode(int scancode);
// The keyboard key a controller button also presses; Key::Unknown when none (the D-pad).
Key keyFromControllerButton(int button);
// The Key::Pad* key of a controller button; Key::Unknown for buttons the game does not use.
Key padKeyFromControllerButton(int button);
// A stick value (-32768..32767) to -1..1 with a dead zone, y flipped so up is positive.
float stickValue(int raw, bool isVerticalAxis);

// Hides the mouse pointer and keeps it in the window, reporting only its motion (a
// first-person view looks with it), or gives it back. Nothing without a window.
void setMouseCaptured(bool captured);
// What the game last asked of setMouseCaptured, whether or not the video driver can
// capture (the offscreen driver cannot): for tests of when a scene captures.
bool mouseCaptureWanted();

class SdlInput {
  public:
    // windowPoints: the window's size in SDL points (touch positions are normalised to it).
    void handle(const SDL_Event& event, Input& input, glm::vec2 windowPoints,
                glm::vec2 pointScale = {1.f, 1.f});
    // Opens the controllers already plugged in; later ones arrive as device events.
    void openControllers();
    void closeControllers();
    ~SdlInput() { closeControllers(); }
    int fingersDown() const { return static_cast<int>(fingers_.size()); }
    // Forgets every finger and the mouse's press and cancels their touches in input.
    void cancelTouches(Input& input);

  private:
    int fingerId(long long sdlFinger, bool create);
    std::map<long long, int> fingers_;
    std::map<int, void*> controllers_;  // joystick instance id -> SDL_GameController*
    bool mouseDown_ = false;
    float stick_[2] = {0.f, 0.f};
    float dpad_[2] = {0.f, 0.f};
};

}  // namespace engine
