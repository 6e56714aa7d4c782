// The window's event pump: drains SDL's event queue once a frame and hands each event
// to whoever owns it, in this order:
//   - closing the window asks the runtime to quit;
//   - focus lost (or the window hidden) / regained go to WindowEvents (the pause) and
//     silence / resume the sound; losing it cancels every touch (nothing stays held);
//   - F11 toggles full screen;
//   - while an advertisement's overlay shows, Escape (the controller's B or Start) and
//     mouse clicks go to the overlay, never to the game under it;
//   - everything else becomes the engine's Input (keys, pointer touches, controllers).
// One pump per window; it opens the controllers already plugged in.
#pragma once

#include <memory>

namespace engine {

class Runtime;
class Window;

class EventPump {
  public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every pending event. Positions are mapped from window points to the
    // drawable's pixels, so hit tests match what is drawn on high-DPI screens.
    // Without playerInput only closing the window and F11 are handled (a replay plays
    // its own input); every other event is dropped.
    void poll(Runtime& runtime, Window& window, bool playerInput = true);
    // The last poll saw the window shown, uncovered, restored, resized or moved to
    // another display: what it shows must be put on screen again.
    bool uncovered() const { return uncovered_; }

  private:
    bool uncovered_ = false;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
