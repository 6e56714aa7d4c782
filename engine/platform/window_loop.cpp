#include "engine/platform/window_loop.h"
#include "engine/platform/window_loop_run.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/display_settings.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/safe_area.h"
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

// The screen's insets into the UI, told in the log when they change (a phone turned).
void applySafeArea(SafeAreaInsets insets) {
    static SafeAreaInsets applied;
    if (insets == applied) return;
    applied = insets;
    setSafeAreaInsets(insets);
    const SafeAreaInsets in = safeAreaInsets();
    log::info("platform: the screen's safe area is inset " + std::to_string(static_cast<int>(in.left)) + " " +
              std::to_string(static_cast<int>(in.top)) + " " + std::to_string(static_cast<int>(in.right)) + " " +
              std::to_string(static_cast<int>(in.bottom)) + " px (left top right bottom)");
}

}  // namespace

// The loop's state between frames: opened by start(), one frame per step(), closed by
// finish(). The target's runner (window_loop_run.h) decides who calls step() and when.
struct WindowLoop::State {
    Runtime& runtime;
    const WindowLoopOptions o;
    DisplaySettings& display;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    EventPump events;
    FramePacer pacer;
    DisplayApplied applied;
    bool showFrameTime;
    FrameTimes recent;  // the counter's, when the caller keeps none
    FrameTimes& times;
    // The draw hook outlives the loop inside the runtime; it reads through a shared slot
    // that is emptied on the way out.
    struct DrawSlot {
        GlRenderer* renderer = nullptr;
        glm::ivec2 size{1};
        bool draw = true;  // this frame's picture is wanted
    };
    std::shared_ptr<DrawSlot> slot = std::make_shared<DrawSlot>();
    Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point lastPresent = start;
    int frame = 0;
    int exitCode = 0;

    State(Runtime& r, const WindowLoopOptions& options, DisplaySettings& d, std::unique_ptr<Window> w,
          std::unique_ptr<GlRenderer> gl, int cap, bool vsync)
        : runtime(r),
          o(options),
          display(d),
          window(std::move(w)),
          renderer(std::move(gl)),
          pacer(cap),
          applied{renderer->quality(), cap, vsync},
          showFrameTime(options.showFrameTime),
          times(options.frameTimes ? *options.frameTimes : recent) {}
};

std::optional<WindowLoop> WindowLoop::start(Runtime& runtime, const WindowLoopOptions& o, int& exitCode) {
    DisplaySettings& display = DisplaySettings::of(runtime);
    if (o.quality) display.setQualityLevel(*o.quality);
    if (o.frameRateCap) display.setTargetFrameRate(*o.frameRateCap);
    if (o.vsync) display.setVSyncCount(*o.vsync ? 1 : 0);
    const bool vsync = !o.noFrameCap && display.vSyncCount() > 0;
    std::string why;
    auto window =
        Window::open({.size = o.size, .fullscreen = o.fullscreen, .vsync = vsync, .hidden = o.hidden}, &why);
    if (!window) {
        exitCode = runWithoutWindow(runtime, o, why);
        return std::nullopt;
    }
    std::unique_ptr<GlRenderer> renderer =
        GlRenderer::create(std::min(display.qualityLevel(), GlRenderer::kMaxQuality));
    if (!renderer) {
        window.reset();
        exitCode = runWithoutWindow(runtime, o, "the renderer's shaders do not build on this OpenGL driver");
        return std::nullopt;
    }
    EventSystem::of(runtime);  // pointer events reach the UI from the first frame
    const int cap = o.noFrameCap ? 0 : display.targetFrameRate();
    WindowLoop loop;
    loop.state_ = std::make_unique<State>(runtime, o, display, std::move(window), std::move(renderer), cap, vsync);
    State& st = *loop.state_;
    st.renderer->setWindowKeepsPicture(st.window->keepsPicture());
    st.slot->renderer = st.renderer.get();
    st.runtime.afterLateUpdate.add([slot = st.slot, &runtime] {
        if (!slot->renderer || !slot->draw) return;
        // The game's own clock, not the wall's: a fixed-step run draws the same picture
        // at the same frame on every run (the static's phase included).
        slot->renderer->render(runtime.scene(), slot->size, static_cast<float>(runtime.time().unscaledTime()),
                               runtime.services().find<AdNetwork>());
    });
    return loop;
}

WindowLoop::WindowLoop() = default;
WindowLoop::WindowLoop(WindowLoop&&) noexcept = default;
WindowLoop& WindowLoop::operator=(WindowLoop&&) noexcept = default;
WindowLoop::~WindowLoop() = default;

bool WindowLoop::step(bool draw) {
    State& st = *state_;
    st.slot->draw = draw;
    const WindowLoopOptions& o = st.o;
    Runtime& runtime = st.runtime;
    if (o.frames > 0 && st.frame >= o.frames) return false;
    const int frame = st.frame;
    // A frame that changes nothing in the window is not swapped (see RenderStats::presented);
    // the picture is still put on screen again now and then, in case something outside the
    // game lost it without telling.
    constexpr double kPresentAtLeastEvery = 0.5;  // seconds
    st.events.poll(runtime, *st.window, !o.replayFrame);
    const bool screenshotFrame = !o.screenshot.empty() && o.frames > 0 && frame == o.frames - 1;
    if (st.events.uncovered() || screenshotFrame ||
        std::chrono::duration<double>(Clock::now() - st.lastPresent).count() > kPresentAtLeastEvery)
        st.renderer->presentAgain();
    st.window->beginFrame();
    const glm::vec2 drawable(st.window->drawableSize());
    if (runtime.quitRequested()) return false;
    applyDisplaySettings(st.display, o.noFrameCap, *st.renderer, *st.window, st.pacer, st.applied);
    if (o.report) *o.report = {st.applied.quality, st.applied.frameRateCap, st.applied.vsync, frame};
    setScreenSize(drawable);
    // A playback lays out as its recording did, whatever this screen's corners are.
    if (!o.replayFrame) applySafeArea(platformSafeAreaInsets());
    if (o.script) o.script(runtime, frame);

    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - st.last).count();
    if (frame > 0)
        st.times.add(std::chrono::duration<double>(now - st.last).count(),
                     std::chrono::duration<double>(now - st.start).count());
    st.last = now;
    st.renderer->setCornerText(st.showFrameTime ? st.times.recentText() : std::string());
    st.slot->size = glm::ivec2(drawable);
    const float dt = o.fixedDeltaTime > 0.f ? o.fixedDeltaTime : std::min(real, 0.25f);
    runtime.frame(o.replayFrame ? o.replayFrame(runtime) : dt);

    // Read before the swap: afterwards the back buffer's contents are undefined.
    if (screenshotFrame && !writePng(o.screenshot, readFramebuffer(glm::ivec2(drawable)))) st.exitCode = 1;
    if (draw && st.renderer->stats().presented) {
        st.window->show(st.renderer->stats().changed);
        st.lastPresent = Clock::now();
    }
    if (frame == 0 && o.afterFirstFrame) o.afterFirstFrame();
    if (Input::of(runtime).getKeyDown(kFrameTimeCounterKey)) st.showFrameTime = !st.showFrameTime;
    if (o.report) o.report->frames = frame + 1;
    ++st.frame;
    return !runtime.quitRequested() && (o.frames <= 0 || st.frame < o.frames);
}

double WindowLoop::secondsToNextFrame() {
    State& st = *state_;
    return st.pacer.waitAfterFrame(std::chrono::duration<double>(Clock::now() - st.start).count());
}

int WindowLoop::finish() {
    State& st = *state_;
    st.slot->renderer = nullptr;
    saveStore(st.runtime);
    st.renderer.reset();  // GL objects go before the context
    const int code = st.exitCode;
    state_.reset();
    return code;
}

}  // namespace engine
