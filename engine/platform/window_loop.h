// The window path of the game: opens the window and its GL context, then runs the
// frame loop on real time: the event pump (event_pump.h), the frame, the drawing
// (in the runtime's afterLateUpdate), an optional screenshot, the swap and the
// frame-rate cap. F11 toggles full screen; losing focus pauses (see window_events.h)
// and silences the sound until focus returns; F2 toggles a frame-time counter in the
// window's top-left corner; closing the window quits cleanly and
// saves the store if the runtime holds one.
//
// The display settings (engine/platform/display_settings.h) are applied every frame:
// the quality level to the renderer, the target frame rate to the frame pacer and the
// vertical sync to the window, so the menu's quality buttons and the frame-rate cap
// take effect at once. Options given here are written into them at the start.
//
// Without a display or a GL context it logs why and, when a frame count was given,
// runs those frames headlessly (exit code 0); with no frame count it returns 1 so a
// player sees the message instead of a silent, invisible game.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/input/input.h"

namespace engine {

class Runtime;
class FrameTimes;

// The window's own keys, handled by the loop in every scene (the key tables list them).
inline constexpr Key kFullScreenKey = Key::F11;
inline constexpr Key kFrameTimeCounterKey = Key::F2;

// What the loop last applied, for tests and tools.
struct WindowLoopReport {
    int quality = -1;       // the renderer's level
    int frameRateCap = -1;  // the pacer's frames per second; 0 uncapped
    bool vsync = false;     // what was asked of the window (the driver may refuse)
    int frames = 0;         // frames run
};

struct WindowLoopOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    // When set, written into the display settings at the start; the game's own
    // settings (the menu's buttons, the frame-rate cap) change them from then on.
    std::optional<bool> vsync;
    std::optional<int> frameRateCap;  // frames per second; 0 uncapped (vsync may still pace)
    std::optional<int> quality;       // 0 low .. 3 ultra
    int frames = 0;                   // stop after this many frames; 0 runs until the window closes
    std::string screenshot;           // PNG written after the last of `frames` frames
    bool hidden = false;              // tests: no visible window
    // > 0: every frame advances by this many seconds instead of real time (tests,
    // reproducible screenshots). Drawing and pacing are unchanged.
    float fixedDeltaTime = 0.f;
    // Called before each frame with its index (tests script input through it).
    std::function<void(Runtime&, int frame)> script;
    // A replay: when set, called before each frame to feed that frame's recorded input
    // and give its length. The player's own keys, touches and focus changes then reach
    // nothing (closing the window still quits, F11 still toggles full screen).
    std::function<float(Runtime&)> replayFrame;
    WindowLoopReport* report = nullptr;  // filled every frame when set
    // The run ignores the frame-rate cap and vertical sync, whatever the settings say
    // (`--no-frame-cap`: how fast the game can go).
    bool noFrameCap = false;
    FrameTimes* frameTimes = nullptr;       // every frame's time added when set
    std::function<void()> afterFirstFrame;  // called once the first frame is presented
    bool showFrameTime = false;             // the counter from the start; kFrameTimeCounterKey toggles it
};

// Returns the process exit code.
int runWindowLoop(Runtime& runtime, const WindowLoopOptions& options);

}  // namespace engine
