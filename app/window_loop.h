// The window path of the game executable: opens the window and its GL context, then
// runs the frame loop on real time: SDL events into input, the frame, the drawing
// (in the runtime's afterLateUpdate), an optional screenshot, the swap and the
// frame-rate cap. F11 toggles full screen; losing focus pauses (see window_events.h);
// closing the window quits cleanly and saves the store if the runtime holds one.
//
// Without a display or a GL context it logs why and, when a frame count was given,
// runs those frames headlessly (exit code 0); with no frame count it returns 1 so a
// player sees the message instead of a silent, invisible game.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Runtime;
}

namespace app {

struct WindowOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 0;  // frames per second; 0 uncapped (vsync may still pace)
    int quality = 2;       // 0 low, 1 medium, 2 high
    int frames = 0;        // stop after this many frames; 0 runs until the window closes
    std::string screenshot;  // PNG written after the last of `frames` frames
    bool hidden = false;     // tests: no visible window
    // > 0: every frame advances by this many seconds instead of real time (tests,
    // reproducible screenshots). Drawing and pacing are unchanged.
    float fixedDeltaTime = 0.f;
    // Called before each frame with its index (tests script input through it).
    std::function<void(engine::Runtime&, int frame)> script;
};

// Returns the process exit code.
int runWindowed(engine::Runtime& runtime, const WindowOptions& options);

}  // namespace app
