#include "engine/platform/window_loop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/display_settings.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/window.h"
#include "engine/platform/window_events.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Without a window the loop still runs the frames it was asked for, so scripted
// checks work on a machine with no display. Either way one line says why.
int runWithoutWindow(Runtime& runtime, const WindowLoopOptions& o, const std::string& why) {
    if (o.frames <= 0) {
        log::error("window: the game cannot be shown: ", why,
                   "; start it with --headless --frames N to run without a window");
        return 1;
    }
    log::warn("window: ", why, "; running ", o.frames, " frames without a window");
    runtime.run(o.frames, o.fixedDeltaTime > 0.f ? o.fixedDeltaTime : 1.f / 60.f);
    return 0;
}

// What the loop has applied; compared each frame so nothing is redone needlessly (a
// pacer reset would drop its schedule, a swap-interval call may log).
struct DisplayApplied {
    int quality;
    int frameRateCap;
    bool vsync;
};

void applyDisplaySettings(const DisplaySettings& d, bool noFrameCap, GlRenderer& renderer, Window& window,
                          FramePacer& pacer, DisplayApplied& applied) {
    const int quality = std::min(d.qualityLevel(), GlRenderer::kMaxQuality);
    if (quality != applied.quality) {
        renderer.setQuality(quality);
        applied.quality = quality;
    }
    const int cap = noFrameCap ? 0 : d.targetFrameRate();
    if (cap != applied.frameRateCap) {
        pacer.setCap(cap);
        applied.frameRateCap = cap;
    }
    const bool vsync = !noFrameCap && d.vSyncCount() > 0;
    if (vsync != applied.vsync) {
        window.setVsync(vsync);
        applied.vsync = vsync;
    }
}

void saveStore(Runtime& runtime) {
    if (auto* store = runtime.services().find<Store>()) store->save();
}

}  // namespace

int runWindowLoop(Runtime& runtime, const WindowLoopOptions& o) {
    DisplaySettings& display = DisplaySettings::of(runtime);
    if (o.quality) display.setQualityLevel(*o.quality);
    if (o.frameRateCap) display.setTargetFrameRate(*o.frameRateCap);
    if (o.vsync) display.setVSyncCount(*o.vsync ? 1 : 0);
    const bool vsync = !o.noFrameCap && display.vSyncCount() > 0;
    std::string why;
    auto window =
        Window::open({.size = o.size, .fullscreen = o.fullscreen, .vsync = vsync, .hidden = o.hidden}, &why);
    if (!window) return runWithoutWindow(runtime, o, why);
    std::unique_ptr<GlRenderer> renderer =
        GlRenderer::create(std::min(display.qualityLevel(), GlRenderer::kMaxQuality));
    if (!renderer) {
        window.reset();
        return runWithoutWindow(runtime, o, "the renderer's shaders do not build on this OpenGL driver");
    }

    EventSystem::of(runtime);  // pointer events reach the UI from the first frame
    EventPump events;
    const int cap = o.noFrameCap ? 0 : display.targetFrameRate();
    FramePacer pacer(cap);
    DisplayApplied applied{renderer->quality(), cap, vsync};
    bool showFrameTime = o.showFrameTime;
    FrameTimes recent;  // the counter's, when the caller keeps none
    FrameTimes& times = o.frameTimes ? *o.frameTimes : recent;

    // The draw hook outlives this function inside the runtime; it reads through a
    // shared slot that is emptied on the way out.
    struct DrawSlot {
        GlRenderer* renderer = nullptr;
        glm::ivec2 size{1};
        float seconds = 0.f;
    };
    auto slot = std::make_shared<DrawSlot>();
    renderer->setWindowKeepsPicture(window->keepsPicture());
    slot->renderer = renderer.get();
    runtime.afterLateUpdate.add([slot, &runtime] {
        if (!slot->renderer) return;
        slot->renderer->render(runtime.scene(), slot->size, slot->seconds,
                               runtime.services().find<AdNetwork>());
    });

    const auto start = Clock::now();
    auto last = start;
    int exitCode = 0;
    // A frame that changes nothing in the window is not swapped (see RenderStats::presented);
    // the picture is still put on screen again now and then, in case something outside the
    // game lost it without telling.
    constexpr double kPresentAtLeastEvery = 0.5;  // seconds
    auto lastPresent = start;
    for (int frame = 0; o.frames <= 0 || frame < o.frames; ++frame) {
        events.poll(runtime, *window, !o.replayFrame);
        const bool screenshotFrame = !o.screenshot.empty() && o.frames > 0 && frame == o.frames - 1;
        if (events.uncovered() || screenshotFrame ||
            std::chrono::duration<double>(Clock::now() - lastPresent).count() > kPresentAtLeastEvery)
            renderer->presentAgain();
        window->beginFrame();
        const glm::vec2 drawable(window->drawableSize());
        if (runtime.quitRequested()) break;
        applyDisplaySettings(display, o.noFrameCap, *renderer, *window, pacer, applied);
        if (o.report) *o.report = {applied.quality, applied.frameRateCap, applied.vsync, frame};
        setScreenSize(drawable);
        if (o.script) o.script(runtime, frame);

        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        if (frame > 0)
            times.add(std::chrono::duration<double>(now - last).count(),
                      std::chrono::duration<double>(now - start).count());
        last = now;
        renderer->setCornerText(showFrameTime ? times.recentText() : std::string());
        slot->size = glm::ivec2(drawable);
        slot->seconds = std::chrono::duration<float>(now - start).count();
        const float dt = o.fixedDeltaTime > 0.f ? o.fixedDeltaTime : std::min(real, 0.25f);
        runtime.frame(o.replayFrame ? o.replayFrame(runtime) : dt);

        // Read before the swap: afterwards the back buffer's contents are undefined.
        if (screenshotFrame && !writePng(o.screenshot, readFramebuffer(glm::ivec2(drawable)))) exitCode = 1;
        if (renderer->stats().presented) {
            window->show(renderer->stats().changed);
            lastPresent = Clock::now();
        }
        if (frame == 0 && o.afterFirstFrame) o.afterFirstFrame();
        if (Input::of(runtime).getKeyDown(kFrameTimeCounterKey)) showFrameTime = !showFrameTime;
        if (o.report) o.report->frames = frame + 1;
        if (runtime.quitRequested()) break;
        const double wait = pacer.waitAfterFrame(std::chrono::duration<double>(Clock::now() - start).count());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    slot->renderer = nullptr;
    saveStore(runtime);
    renderer.reset();  // GL objects go before the context
    return exitCode;
}

}  // namespace engine
