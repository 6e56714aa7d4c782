// What the window tells the game: focus lost and regained.
//
// Losing focus pauses the game. `pauseGame` is asked first: a scene with a pause menu
// sets it to show its panel and stop time, and returns true; the pause then lasts
// until the player resumes, focus or not. When it is unset or returns false, the
// time scale goes to 0 and regaining focus restores the previous scale, so a night
// never runs on while the player is in another window. onFocusLost and onFocusGained
// are notifications after that (the window loop silences and resumes the sound there).
#pragma once

#include <functional>

#include "engine/core/callback_list.h"

namespace engine {

class Runtime;

class WindowEvents {
  public:
    // The runtime's window events service, created on first use.
    static WindowEvents& of(Runtime& runtime);

    std::function<bool()> pauseGame;
    CallbackList onFocusLost;
    CallbackList onFocusGained;

    // Called by the window loop.
    void focusLost(Runtime& runtime);
    void focusGained(Runtime& runtime);
    bool focused() const { return focused_; }

  private:
    bool focused_ = true;
    bool pausedByUs_ = false;
    float scaleBefore_ = 1.f;
};

}  // namespace engine
