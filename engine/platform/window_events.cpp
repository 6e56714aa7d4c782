/*
 * Turns focus changes into a pause and a resume, ignoring repeated reports, and notifies listeners
 * only after the time scale is settled.
 */
#include "engine/platform/window_events.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

WindowEvents& WindowEvents::of(Runtime& runtime) {
    return runtime.services().obtain<WindowEvents>();
}

void WindowEvents::focusLost(Runtime& runtime) {
    if (!focused_) return;
    focused_ = false;
    log::info("platform: the window lost focus; the game pauses");
    // When pauseGame takes the pause, pausedByUs_ stays false, so focusGained() leaves the time
    // scale alone. Otherwise a scale of 2 is saved, set to 0 and later restored.
    if (!pauseGame || !pauseGame()) {
        scaleBefore_ = runtime.time().timeScale();
        runtime.time().setTimeScale(0.f);
        pausedByUs_ = true;
    }
    onFocusLost.invoke();
}

void WindowEvents::focusGained(Runtime& runtime) {
    if (focused_) return;
    focused_ = true;
    if (pausedByUs_) {
        pausedByUs_ = false;
        // Only undo our own pause: if a menu changed the scale meanwhile, leave it.
        if (runtime.time().timeScale() == 0.f) runtime.time().setTimeScale(scaleBefore_);
    }
    onFocusGained.invoke();
}

}  // namespace engine
