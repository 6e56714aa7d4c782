// The desktop's window loop: frames back to back, sleeping out the frame-rate cap.
#include <chrono>
#include <thread>

#include "engine/platform/window_loop_run.h"

namespace engine {

int runWindowLoop(Runtime& runtime, const WindowLoopOptions& options) {
    int exitCode = 0;
    std::optional<WindowLoop> loop = WindowLoop::start(runtime, options, exitCode);
    if (!loop) return exitCode;
    while (loop->step()) {
        const double wait = loop->secondsToNextFrame();
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return loop->finish();
}

}  // namespace engine
