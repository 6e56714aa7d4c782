/*
 * Drives the game from a window, falling back to a counted headless run when the window or the
 * renderer cannot be had. Each pass drains the events, applies changed display settings, advances
 * the runtime, swaps and sleeps for as long as the pacer asks. The loop does not draw directly:
 * runtime.frame reaches the renderer through a hook, which reads the size and time the loop has
 * just put in a shared slot. The renderer depends on the window's context, so it is created after
 * the window and destroyed before it.
 */
#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/display_settings.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/platform/window_events.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace {

using Clock = std::chrono::steady_clock;

int runHeadless(engine::Runtime& runtime, const app::WindowOptions& o) {
    if (o.frames <= 0) {
        engine::log::error(
            "window: nothing to show the game in; start it with --headless --frames N to run without one");
        return 1;
    }
    engine::log::warn("window: running ", o.frames, " frames without a window");
    // Without a fixed step each frame counts as 1/60 s, so 120 frames cover two seconds of game
    // time however fast they run.
    runtime.run(o.frames, o.fixedDeltaTime > 0.f ? o.fixedDeltaTime : 1.f / 60.f);
    return 0;
}

// What the loop has applied; compared each frame so nothing is redone needlessly (a
// pacer reset would drop its schedule, a swap-interval call may log).
struct DisplayApplied {
    // The level after clamping, which can be lower than the one the settings hold.
    int quality;
    int frameRateCap;
    bool vsync;
};

void applyDisplaySettings(const engine::DisplaySettings& d, engine::GlRenderer& renderer,
                          engine::Window& window, engine::FramePacer& pacer, DisplayApplied& applied) {
    // Clamped before the comparison: with a maximum of 2, a setting of 5 becomes 2 and matches
    // what is applied. Comparing the raw 5 would set the quality again every frame.
    const int quality = std::min(d.qualityLevel(), engine::GlRenderer::kMaxQuality);
    if (quality != applied.quality) {
        renderer.setQuality(quality);
        applied.quality = quality;
    }
    if (d.targetFrameRate() != applied.frameRateCap) {
        pacer.setCap(d.targetFrameRate());
        applied.frameRateCap = d.targetFrameRate();
    }
    // Any positive count means on, so going from 1 to 2 leaves the swap interval alone.
    const bool vsync = d.vSyncCount() > 0;
    if (vsync != applied.vsync) {
        window.setVsync(vsync);
        applied.vsync = vsync;
    }
}

// The keys a player reaches for to get rid of an advertisement.
bool closesOverlay(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) return e.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    return false;
}

void saveStore(engine::Runtime& runtime) {
    if (auto* store = runtime.services().find<engine::Store>()) store->save();
}

}  // namespace

namespace app {

int runWindowed(engine::Runtime& runtime, const WindowOptions& o) {
    engine::DisplaySettings& display = engine::DisplaySettings::of(runtime);
    if (o.quality) display.setQualityLevel(*o.quality);
    if (o.frameRateCap) display.setTargetFrameRate(*o.frameRateCap);
    if (o.vsync) display.setVSyncCount(*o.vsync ? 1 : 0);
    // Read back from the settings, so the window opens with the value that later frames are
    // compared against.
    const bool vsync = display.vSyncCount() > 0;
    auto window = engine::Window::open(
        {.size = o.size, .fullscreen = o.fullscreen, .vsync = vsync, .hidden = o.hidden});
    if (!window) return runHeadless(runtime, o);
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::create(std::min(display.qualityLevel(), engine::GlRenderer::kMaxQuality));
    if (!renderer) {
        engine::log::error("window: the renderer does not start on this GL driver");
        // Closed first, so no dead window stays on screen during the headless run.
        window.reset();
        return runHeadless(runtime, o);
    }

    engine::Input& input = engine::Input::of(runtime);
    engine::EventSystem::of(runtime);
    engine::WindowEvents& windowEvents = engine::WindowEvents::of(runtime);
    engine::SdlInput sdlInput;
    sdlInput.openControllers();
    engine::FramePacer pacer(display.targetFrameRate());
    engine::AudioBackend& audio = engine::AudioBackend::of(runtime);
    // Starts from the quality the renderer really has; if that differs from the settings, the
    // first pass corrects it.
    DisplayApplied applied{renderer->quality(), display.targetFrameRate(), vsync};

    // The draw hook outlives this function inside the runtime; it reads through a
    // shared slot that is emptied on the way out.
    struct DrawSlot {
        engine::GlRenderer* renderer = nullptr;
        glm::ivec2 size{1};
        float seconds = 0.f;
    };
    auto slot = std::make_shared<DrawSlot>();
    slot->renderer = renderer.get();
    runtime.afterLateUpdate.add([slot, &runtime] {
        if (!slot->renderer) return;
        slot->renderer->render(runtime.scene(), slot->size, slot->seconds,
                               runtime.services().find<engine::AdNetwork>());
    });

    const auto start = Clock::now();
    auto last = start;
    int exitCode = 0;
    for (int frame = 0; o.frames <= 0 || frame < o.frames; ++frame) {
        const glm::vec2 points(window->windowSize());
        const glm::vec2 drawable(window->drawableSize());
        // Mouse positions come in window points while drawing is in pixels. A 1280x720 window with
        // a 2560x1440 drawable gives a scale of 2, so a click at (100, 50) lands on pixel (200,
        // 100). The lower bound of 1 avoids dividing by zero when the window reports no size.
        const glm::vec2 pointScale = drawable / glm::max(points, glm::vec2(1.f));
        engine::AdNetwork* ads = runtime.services().find<engine::AdNetwork>();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                // Only a request: the remaining events are still drained, and the loop leaves
                // before running another frame.
                runtime.requestQuit();
            } else if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    windowEvents.focusLost(runtime);
                    audio.setFocusLost(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    // Sound comes back; a pause menu's own pause keeps the night still.
                    audio.setFocusLost(false);
                    windowEvents.focusGained(runtime);
                }
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
                // Key repeats are excluded by the condition, or holding F11 would flip the mode
                // over and over.
                window->toggleFullscreen();
            } else if (closesOverlay(e) && engine::adOverlayClose(ads)) {
                // The overlay took Escape (or the controller's B or Start); the pause menu under it must not
                // see it.
            } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
                       engine::adOverlayClick(ads, glm::vec2(e.button.x, e.button.y) * pointScale,
                                              drawable)) {
            } else {
                // Gets only what no branch above consumed, so a click taken by the overlay does
                // not also reach the game. Mouse presses that SDL synthesizes from touch skip the
                // overlay's click test and arrive here.
                sdlInput.handle(e, input, points, pointScale);
            }
        }
        if (runtime.quitRequested()) break;
        // Settings the game changes during one frame take effect here on the next pass, before
        // anything is drawn with them.
        applyDisplaySettings(display, *renderer, *window, pacer, applied);
        if (o.report) *o.report = {applied.quality, applied.frameRateCap, applied.vsync, frame};
        engine::setScreenSize(drawable);
        if (o.script) o.script(runtime, frame);

        const auto now = Clock::now();
        // Spans the whole previous pass, including its swap and sleep.
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // The slot must be filled before runtime.frame, since the draw hook fires inside that
        // call.
        slot->size = glm::ivec2(drawable);
        // Drawing time follows the real clock even when fixedDeltaTime steps the game.
        slot->seconds = std::chrono::duration<float>(now - start).count();
        // Real steps are capped at a quarter second: after a two-second stall the game advances
        // 0.25 s, not 2 s. A fixed step is passed on uncapped.
        runtime.frame(o.fixedDeltaTime > 0.f ? o.fixedDeltaTime : std::min(real, 0.25f));

        // Read before the swap: afterwards the back buffer's contents are undefined.
        if (!o.screenshot.empty() && o.frames > 0 && frame == o.frames - 1) {
            // A failed write only changes the exit code; the loop still ends normally and the
            // store is saved.
            if (!engine::writePng(o.screenshot, engine::readFramebuffer(glm::ivec2(drawable)))) exitCode = 1;
        }
        window->swap();
        // Raised only after the swap: the first frame reports 0 while it runs and 1 once it is
        // shown.
        if (o.report) o.report->frames = frame + 1;
        // Catches a quit requested by the game during the frame, which is still shown but not
        // followed by a sleep.
        if (runtime.quitRequested()) break;
        // Measured after the swap, so time spent blocked on vsync is already included when the
        // pacer works out the wait.
        const double wait = pacer.waitAfterFrame(std::chrono::duration<double>(Clock::now() - start).count());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // The hook stays registered in the runtime, so any later frame finds no renderer and draws
    // nothing.
    slot->renderer = nullptr;
    saveStore(runtime);
    renderer.reset();  // GL objects go before the context
    return exitCode;
}

}  // namespace app
