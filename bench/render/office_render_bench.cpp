// Rendering cost of the office at 1280x720 and the start-up to the first drawn menu
// frame, on whatever GL the machine has (CI: Mesa llvmpipe through SDL's offscreen
// driver; run under `taskset -c 0,1` for the two-core figure). With
// RENDER_BENCH_SHOTS=DIR set, each level also writes the frame it measures to
// DIR/office_q<level>.png, to look at what the figures buy.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "looks/menu/menu_look.h"
#include "looks/office/office_look.h"
#include "scenes/shared/ui_builder.h"

namespace {

// CPU seconds of the whole process (all of llvmpipe's threads): on a busy machine the
// wall time per frame wanders, the work per frame does not.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void buildOffice(engine::Scene& s) {
    engine::Object& canvas = scenes::makeCanvas(s, "RoomCanvas");
    scenes::makeLabel(s, canvas, "HourLabel", {{1.f, 1.f}, {-200.f, -70.f}, {340.f, 110.f}}, "12 AM", 72.f);
    scenes::makeLabel(s, canvas, "PowerLabel", {{0.f, 1.f}, {200.f, -70.f}, {300.f, 100.f}}, "100 %", 60.f);
    for (int i = 0; i < 6; ++i)
        scenes::makeButton(s, canvas, "Button" + std::to_string(i),
                           {{0.f, 0.f}, {200.f + 300.f * i, 100.f}, {260.f, 110.f}},
                           i % 2 ? "Light" : "Door");
    looks::attachOfficeLook(s);
}

void buildMenu(engine::Scene& s) {
    engine::Object& canvas = scenes::makeCanvas(s, "MenuCanvas");
    scenes::makeLabel(s, canvas, "Title", {{0.5f, 1.f}, {0.f, -170.f}, {1500.f, 180.f}}, "NIGHT SHIFT",
                      140.f);
    scenes::makeButton(s, canvas, "NewGame", {{0.5f, 0.5f}, {0.f, -20.f}, {520.f, 110.f}}, "New game");
    looks::attachMenuLook(s);
}

// Draws the office frame after frame at 1280x720, with its look set before each frame
// (given the frame's number), and reports frames per second, the whole process's CPU
// time per frame and what the frames drew.
using LookSetUp = std::function<void(looks::OfficeLook&, int frame)>;
void measureOffice(benchmark::State& state, int quality, const LookSetUp& setUp,
                   const std::string& shotName) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::open({.size = {1280, 720}, .vsync = false, .hidden = true});
    if (!window) return state.SkipWithError("no GL window");
    auto renderer = engine::GlRenderer::create(quality);
    engine::Runtime runtime;
    runtime.registerScene(1, "Office", buildOffice);
    runtime.loadSceneNow(1);
    engine::EventSystem::of(runtime);
    engine::setScreenSize({1280.f, 720.f});
    looks::OfficeLook& look = *runtime.scene().findByName("OfficeLook")->getComponent<looks::OfficeLook>();
    int frame = 0;
    for (int i = 0; i < 5; ++i) {  // uploads, glyphs, and the looks placed by their first updates
        if (setUp) setUp(look, frame++);
        runtime.frame(1.f / 60.f);
        renderer->render(runtime.scene(), {1280, 720}, 0.f);
    }
    if (const char* dir = std::getenv("RENDER_BENCH_SHOTS"))
        engine::writePng(std::string(dir) + "/" + shotName + ".png", engine::readFramebuffer({1280, 720}));
    float t = 0.f;
    double redrawn = 0.;
    const double cpuStart = processSeconds();
    for (auto _ : state) {
        if (setUp) setUp(look, frame++);
        runtime.frame(1.f / 60.f);
        renderer->render(runtime.scene(), {1280, 720}, t += 1.f / 60.f);
        window->swap();
        glFinish();
        redrawn += renderer->stats().redrawnPixels;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] =
        (processSeconds() - cpuStart) * 1e3 / static_cast<double>(state.iterations());
    state.counters["scene_px"] = renderer->stats().sceneSize.x * renderer->stats().sceneSize.y;
    // Of the 3D picture, the pixels drawn again per frame (the rest is kept, see
    // engine/render/picture_reuse.h).
    state.counters["redrawn_px"] = redrawn / static_cast<double>(state.iterations());
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
}

// The office as the night starts, per quality level (0 Low .. 3 Ultra).
void BM_OfficeFrameAt1280x720(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    measureOffice(state, quality, nullptr, "office_q" + std::to_string(quality));
}
BENCHMARK(BM_OfficeFrameAt1280x720)
    ->DenseRange(0, engine::GlRenderer::kMaxQuality)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Other views of the night at the level the game starts at: 0 both door lights on
// (spots, their cone edges per pixel), 1 the monitor up (the camera's picture over the
// whole window), 2 turning between the TV and the right-hand view without rest, so
// the 3D picture is drawn whole every frame (the still views keep most of it).
constexpr int kDefaultQuality = 2;
void BM_OfficeViewAtDefaultQuality(benchmark::State& state) {
    const auto view = static_cast<std::size_t>(state.range(0));
    const char* names[] = {"door lights on", "monitor up", "turning"};
    const char* shots[] = {"office_door_lights", "office_monitor_up", "office_turning"};
    state.SetLabel(names[view]);
    measureOffice(
        state, kDefaultQuality,
        [view](looks::OfficeLook& look, int frame) {
            look.leftLightOn = look.rightLightOn = view == 0;
            look.monitorUp = view == 1;
            // A quarter turn takes about 16 frames: turn back as soon as one ends.
            if (view == 2) look.viewDirection = (frame / 16) % 2;
        },
        shots[view]);
}
BENCHMARK(BM_OfficeViewAtDefaultQuality)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Game logic and UI dispatch of the office scene, without drawing.
void BM_OfficeLogicAndUi(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.registerScene(1, "Office", buildOffice);
    runtime.loadSceneNow(1);
    engine::EventSystem::of(runtime);
    for (auto _ : state) runtime.frame(1.f / 60.f);
}
BENCHMARK(BM_OfficeLogicAndUi)->Unit(benchmark::kMicrosecond);

// From nothing to the first menu frame drawn and presented.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = engine::Window::open({.size = {1280, 720}, .vsync = false, .hidden = true});
        if (!window) return state.SkipWithError("no GL window");
        auto renderer = engine::GlRenderer::create(2);
        engine::Runtime runtime;
        runtime.registerScene(0, "Menu", buildMenu);
        runtime.loadSceneNow(0);
        runtime.frame(1.f / 60.f);
        renderer->render(runtime.scene(), {1280, 720}, 0.f);
        window->swap();
        glFinish();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        renderer.reset();
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
