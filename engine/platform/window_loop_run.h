// The window loop's frames, one at a time, for the target's runner of runWindowLoop
// (window_loop.h): on the desktop a loop that sleeps out the frame-rate cap between
// steps (engine/platform/desktop/), in the browser one step per animation frame that the
// page asks for (engine/platform/web/), since nothing may block the page.
#pragma once

#include <memory>
#include <optional>

#include "engine/platform/window_loop.h"

namespace engine {

class WindowLoop {
  public:
    // Opens the window and the renderer. Without them it runs what runWindowLoop runs
    // without a window, sets exitCode and returns nothing.
    static std::optional<WindowLoop> start(Runtime& runtime, const WindowLoopOptions& options, int& exitCode);
    WindowLoop(WindowLoop&&) noexcept;
    WindowLoop& operator=(WindowLoop&&) noexcept;
    ~WindowLoop();

    // Runs one frame: events, the frame, the drawing, the present. False when the loop
    // is over (the player quit, or the frames asked for have run). Without draw the
    // frame runs as ever but its picture is neither drawn nor put on screen (the game
    // never depends on its drawing): frames run back to back for the page's budget.
    bool step(bool draw = true);
    // After a step: how long until the next frame may start under the frame-rate cap
    // (0: at once). Keeps the pacer's schedule, so ask once per step.
    double secondsToNextFrame();
    // Saves the store and closes the renderer; returns the process exit code.
    int finish();

  private:
    WindowLoop();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
