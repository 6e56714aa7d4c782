// What the window tells the game: focus lost and regained, and the drawable size.
// The pause menu adds its "pause" to onFocusLost; when nothing is registered there,
// losing focus sets the time scale to 0 and regaining it restores the previous
// scale, so a night never runs on while the player is in another window.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/callback_list.h"

namespace engine {

class Runtime;

class WindowEvents {
public:
    // The runtime's window events service, created on first use.
    static WindowEvents& of(Runtime& runtime);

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
