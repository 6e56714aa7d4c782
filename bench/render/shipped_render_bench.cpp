// The shipped scenes drawn as the game draws them: the scene table's builders, with
// everything the windowed game adds (looks, desktop controls, key shortcuts), at
// 1280x720 and the quality the game starts at, driven into each state by the keys a
// player presses (the menu, the office night in each of its states, the ending, the
// village and rooms nights on the move). Reports frames per second, the whole process's
// CPU time per frame and the 3D pixels drawn again per frame. Run it under
// `LP_NUM_THREADS=2 taskset -c 2,3` (two cores that nothing else is pinned to) for the
// two-core figure; RENDER_BENCH_SHOTS=DIR writes the frame each state measures.
//
// Also: the shipped executable's start-up to its first drawn menu frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/windowed_game.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/display_settings.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "scenes/scene_table.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

using engine::Key;
constexpr glm::ivec2 kSize{1280, 720};
constexpr float kDt = 1.f / 60.f;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game as night_shift builds it, at a saved level, with one scene loaded.
struct ShippedGame {
    explicit ShippedGame(int scene, int level) {
        auto store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        meta::saved::setLevel(*store, level);
        runtime.services().provide(store);
        engine::SimulatedAdNetwork::install(runtime);
        scenes::registerAllScenes(runtime);
        engine::runStartupHooks(runtime);
        desktop::installWindowedGame(runtime);
        engine::setScreenSize(glm::vec2(kSize));
        runtime.loadSceneNow(scene);
        engine::EventSystem::of(runtime);
    }
    void tap(Key k) { engine::Input::of(runtime).tapKey(k); }
    engine::Runtime runtime{{.seed = 5}};
};

// A state: the scene and level, what the player does before measuring (frame by frame,
// over `settle` frames), and what is done every measured frame.
struct State {
    const char* name;
    int scene;
    int level;
    int settle;
    std::function<void(ShippedGame&, int frame)> before;
    std::function<void(ShippedGame&, int frame)> during;
};

void closePopup(ShippedGame& g, int frame) {
    if (frame == 5) g.tap(Key::Escape);  // the menu's promotion popup
}

// A key held down from a frame on.
std::function<void(ShippedGame&, int)> pressAt(int at, Key key) {
    return [at, key](ShippedGame& g, int frame) {
        if (frame == at) engine::Input::of(g.runtime).pressKey(key);
    };
}

// Two keys held in turns, each for `period` frames (the first from frame 0).
void holdInTurns(ShippedGame& g, int frame, int period, Key first, Key second) {
    if (frame % period != 0) return;
    engine::Input& in = engine::Input::of(g.runtime);
    const bool firstNow = (frame / period) % 2 == 0;
    in.releaseKey(firstNow ? second : first);
    in.pressKey(firstNow ? first : second);
}

// Office scripts: the night starts with a phone message and the TV in front.
void monitorOn(int camera, ShippedGame& g, int frame) {
    if (frame == 30) g.tap(Key::Up);
    if (frame == 90) g.tap(static_cast<Key>(static_cast<int>(Key::Num0) + camera));
}

const std::vector<State>& states() {
    static const std::vector<State> all = [] {
        std::vector<State> s;
        s.push_back({"menu", 0, 1, 30, closePopup, nullptr});
        s.push_back({"office still", 3, 1, 60, nullptr, nullptr});
        // A quarter turn takes about 16 frames: turn back as soon as one ends.
        s.push_back({"office turning", 3, 1, 60, nullptr, [](ShippedGame& g, int frame) {
                         if (frame % 20 == 0) g.tap((frame / 20) % 2 ? Key::Left : Key::Right);
                     }});
        for (int cam = 0; cam <= 8; ++cam)
            s.push_back(
                {nullptr, 3, 1, 150, [cam](ShippedGame& g, int f) { monitorOn(cam, g, f); }, nullptr});
        s.push_back({"office kitchen", 3, 1, 120,
                     [](ShippedGame& g, int frame) {
                         if (frame == 30 || frame == 70) g.tap(Key::Left);
                     },
                     nullptr});
        s.push_back({"office window enemy", 1, 2, 60,
                     [](ShippedGame&, int frame) {
                         if (frame == 30 && office::GenaEnemy::instance && office::GenaEnemy::instance->gena)
                             office::GenaEnemy::instance->gena->setActive(true);
                     },
                     nullptr});
        s.push_back({"office jumpscare", 3, 1, 40,
                     [](ShippedGame&, int frame) {
                         if (frame == 30 && office::CCTV::instance) office::CCTV::instance->deathGG();
                     },
                     nullptr});
        s.push_back({"office pause", 3, 1, 60,
                     [](ShippedGame& g, int frame) {
                         if (frame == 30) g.tap(Key::Escape);
                     },
                     nullptr});
        s.push_back({"ending", 4, 1, 30, nullptr, nullptr});
        // Room 1 of the rooms night while walking to and fro (W and S in turns) and
        // turning with the mouse, as a player looks around.
        s.push_back(
            {"rooms walking and turning", 6, 1, 30, pressAt(10, Key::W), [](ShippedGame& g, int frame) {
                 holdInTurns(g, frame, 120, Key::W, Key::S);
                 engine::Input::of(g.runtime).addMouseMotion({(frame / 90) % 2 ? -6.f : 6.f, 0.f});
             }});
        // The village night while the hero runs (W held) and the camera turns with him (E
        // and Q in turns), round the square and its houses.
        s.push_back({"village running and turning", 5, 1, 60, pressAt(10, Key::W),
                     [](ShippedGame& g, int frame) { holdInTurns(g, frame, 90, Key::E, Key::Q); }});
        // The village night as it starts, the hero standing.
        s.push_back({"village standing", 5, 1, 60, nullptr, nullptr});
        return s;
    }();
    return all;
}

std::string labelOf(std::size_t i) {
    const State& s = states()[i];
    return s.name ? s.name : "office monitor camera " + std::to_string(i - 3);
}

void BM_ShippedScene(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const auto index = static_cast<std::size_t>(state.range(0));
    const State& s = states()[index];
    const std::string label = labelOf(index);
    state.SetLabel(label);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::open({.size = kSize, .vsync = false, .hidden = true});
    if (!window) return state.SkipWithError("no GL window");
    ShippedGame game(s.scene, s.level);
    auto renderer = engine::GlRenderer::create(engine::DisplaySettings::of(game.runtime).qualityLevel());
    if (!renderer) return state.SkipWithError("no renderer");
    renderer->setWindowKeepsPicture(window->keepsPicture());
    float seconds = 0.f;
    auto frameOnce = [&](int frame, const std::function<void(ShippedGame&, int)>& script) {
        if (script) script(game, frame);
        game.runtime.frame(kDt);
        renderer->render(game.runtime.scene(), kSize, seconds += kDt,
                         game.runtime.services().find<engine::AdNetwork>());
        // As the game's loop: a frame that changed nothing in the window is not shown.
        if (renderer->stats().presented) window->show(renderer->stats().changed);
    };
    int frame = 0;
    const char* shots = std::getenv("RENDER_BENCH_SHOTS");
    for (; frame < s.settle; ++frame) {
        if (shots && frame == s.settle - 1) renderer->presentAgain();  // the shot reads the framebuffer
        frameOnce(frame, s.before);
    }
    if (const char* dir = shots) {
        std::string file = label;
        for (char& c : file)
            if (c == ' ') c = '_';
        engine::writePng(std::string(dir) + "/" + file + ".png", engine::readFramebuffer(kSize));
    }
    double redrawn = 0., composed = 0., presented = 0., draws = 0., triangles = 0.;
    const double cpuStart = processSeconds();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        frameOnce(frame++, s.during);
        glFinish();
        redrawn += renderer->stats().redrawnPixels;
        composed += renderer->stats().composedPixels;
        presented += renderer->stats().presented ? 1. : 0.;
        draws += renderer->stats().drawCalls;
        triangles += renderer->stats().triangles;
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = (processSeconds() - cpuStart) * 1e3 / n;
    state.counters["redrawn_px"] = redrawn / n;
    // Of the window's 1280x720, the pixels put together again (the rest copied as they were).
    state.counters["window_px"] = composed / n;
    // Frames put on screen, per second: the rest changed nothing in the window.
    state.counters["shown_fps"] = benchmark::Counter(presented, benchmark::Counter::kIsRate);
    state.counters["scene_px"] = renderer->stats().sceneSize.x * renderer->stats().sceneSize.y;
    // Draw calls and triangles a frame, over the measured frames (most of a still view draws none).
    state.counters["draws"] = draws / n;
    state.counters["triangles"] = triangles / n;
    if (game.runtime.activeSceneIndex() != s.scene) state.SkipWithError("the scene changed while measured");
}
// RENDER_BENCH_FRAMES=N measures exactly N frames of each state: under
// `valgrind --tool=callgrind --instr-atstart=no` the measured frames alone are counted,
// and their instructions are a figure that a busy machine does not change.
void measuredFrames(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("RENDER_BENCH_FRAMES"))
        b->Iterations(std::max(1, std::atoi(n)));
    else
        b->MinTime(1.0);
}
BENCHMARK(BM_ShippedScene)
    ->DenseRange(0, static_cast<int>(states().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(measuredFrames);

// From a cold process to the first menu frame presented: the shipped executable itself,
// started ten times with a fresh save folder (`night_shift --frames 1 --print-fps` says
// when its first frame is drawn; process creation and loading are added by timing the
// launch). The figure is the median of the ten launches.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    const std::string saves = "/tmp/night_shift_startup_bench";
    const std::string command = "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} " +
                                std::string(NIGHT_SHIFT_EXE) + " --frames 1 --print-fps --save-dir " + saves +
                                " 2>/dev/null";
    for (auto _ : state) {
        std::vector<double> launches;
        for (int i = 0; i < 10; ++i) {
            std::filesystem::remove_all(saves);
            const auto start = std::chrono::steady_clock::now();
            FILE* pipe = popen(command.c_str(), "r");
            if (!pipe) return state.SkipWithError("cannot start night_shift");
            char line[256];
            double seen = -1.0;
            while (std::fgets(line, sizeof line, pipe))
                if (std::string_view(line).starts_with("first frame drawn") && seen < 0.0)
                    seen = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            pclose(pipe);
            if (seen < 0.0) return state.SkipWithError("night_shift drew no frame (no GL?)");
            launches.push_back(seen);
        }
        std::sort(launches.begin(), launches.end());
        state.SetIterationTime((launches[4] + launches[5]) / 2.0);
        state.counters["fastest_ms"] = launches.front() * 1e3;
        state.counters["slowest_ms"] = launches.back() * 1e3;
    }
    std::filesystem::remove_all(saves);
}
BENCHMARK(BM_StartupToFirstMenuFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
