// The browser's window loop: the page drives it, one step per animation frame
// (emscripten_set_main_loop with no rate: requestAnimationFrame), so nothing blocks the
// page. The frame-rate cap skips animation frames until the next frame is due (never a
// busy wait), and what time is left of a frame goes to the background work (the clips'
// synthesis, the textures: there are no threads). runWindowLoop never returns: the
// runtime and everything the caller holds on its stack stay alive while the page lives
// (emscripten leaves main's frame in place), and a loop that ends (the player quit)
// finishes as on the desktop and stops asking for frames.
//
// The page may hold the frames: while Module.frameBudget is a number, only that many
// frames run (then it is 0 and the game waits), several in one animation frame when the
// budget allows, with no frame-rate cap and only the last of them drawn. The browser
// tests step the game so, with the browser's real touches between the steps, so that a
// recorded run is played exactly.
#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "engine/core/background_work.h"
#include "engine/platform/window_loop_run.h"

namespace engine {
namespace {

struct PageLoop {
    WindowLoop loop;
    double dueAt = 0.0;  // seconds on the page's clock when the next frame may run
};

double pageSeconds() {
    return emscripten_get_now() / 1000.0;
}

// An animation frame comes every 1/60 s or so, not exactly: a frame due within this much
// runs now rather than one animation frame late.
constexpr double kEarlyEnough = 0.004;
// Background work after a frame, at most: about a quarter of a 60 Hz frame.
constexpr double kBackgroundSeconds = 0.004;

// Frames that the page's budget lets run now; -1 with no budget (every frame runs).
EM_JS(int, pageFrameBudget, (), {
    const budget = Module.frameBudget;
    return typeof budget === 'number' ? Math.max(0, Math.floor(budget)) : -1;
});
EM_JS(void, spendPageFrame, (), { Module.frameBudget -= 1; });

// Frames of a budget run in one animation frame at most: the page stays responsive.
constexpr int kBudgetFramesPerAnimationFrame = 32;

void animationFrame(void* arg) {
    auto* page = static_cast<PageLoop*>(arg);
    const int budget = pageFrameBudget();
    if (budget == 0 || (budget < 0 && pageSeconds() + kEarlyEnough < page->dueAt)) return;
    const int frames = budget < 0 ? 1 : std::min(budget, kBudgetFramesPerAnimationFrame);
    for (int i = 0; i < frames; ++i) {
        if (budget > 0) spendPageFrame();
        if (!page->loop.step(i == frames - 1)) {
            emscripten_cancel_main_loop();
            page->loop.finish();
            delete page;
            return;
        }
    }
    page->dueAt = pageSeconds() + page->loop.secondsToNextFrame();
    runBackgroundWork(kBackgroundSeconds);
}

}  // namespace

int runWindowLoop(Runtime& runtime, const WindowLoopOptions& options) {
    int exitCode = 0;
    std::optional<WindowLoop> loop = WindowLoop::start(runtime, options, exitCode);
    if (!loop) return exitCode;
    auto* page = new PageLoop{std::move(*loop)};
    // 0 frames a second: the browser's animation frames; 1: main does not return.
    emscripten_set_main_loop_arg(animationFrame, page, 0, 1);
    return 0;  // not reached
}

}  // namespace engine
