// The game executable: a window by default, or headless for scripted runs.
//
//   night_shift                       play in a window
//   night_shift --headless --scene 1  play the office night on a fixed step; prints how it ended
//   night_shift --lang ru             texts in Russian (else the stored choice, else the system's)
//   night_shift --print-controls      the controls table of the README, from the key tables
//   night_shift --scene 3 --frames 200 --press 60:Up --press 150:5 --screenshot monitor.png
//                                     keys pressed at given frames, then a picture (scripts/screenshots)
//   night_shift --record FILE         keep a replay of the run (headless or in a window)
//   night_shift --replay FILE         play one back and check that it ends as recorded
//   night_shift --headless --report json   the night's end as one JSON object
//   night_shift --print-fps --frames 600 --no-frame-cap
//                                     how fast the game runs here: frame times at exit
//   night_shift --assets DIR          the game's data files from DIR (else found next to the
//                                     executable or in its install; meta/asset_path.h)
//
// Exit status: 0 after a run whose progress was kept; 2 when the scene is not in this build;
// 3 after a headless run whose progress could not be kept (the save folder unusable, read-only
// or in use by another copy: said in one line at the end); 4 when the game's data files are
// not found (one line naming where it looked); with --replay, 1 when the playback differs
// from the recording and 2 when the file is refused; CLI11's codes for a bad flag.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/key_bindings.h"
#include "app/desktop/replay_button.h"
#include "app/desktop/windowed_game.h"
#include "app/night_report.h"
#include "app/replay_session.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/run_limits.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/window_loop.h"
#include "engine/store/store.h"
#include "localization/localization.h"
#include "meta/asset_path.h"
#include "scenes/scene_table.h"

namespace {

// The session of the running game, for the page's hook below.
app::ReplaySession* runningSession = nullptr;
constexpr const char* kGameName = "night-shift";

struct Options {
    bool headless = false;
    int scene = 0;
    int frames = -1;
    std::uint64_t seed = 1;
    std::string saveDir;
    std::string assetsDir;
    float fixedStep = 1.f / 60.f;
    std::string lang;
    std::string screenshot;
    bool untilSceneEnds = true;
    bool printControls = false;
    bool printFps = false;
    bool noFrameCap = false;
    std::vector<std::string> presses;  // "FRAME:KEY"
    std::string windowSize;            // "WIDTHxHEIGHT", window pixels
    std::string record;
    std::string replay;
    std::string report = "text";
};

// "740x360" -> {740, 360}; false for anything else or a size no window can have.
bool parseWindowSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    constexpr int kMin = 160, kMax = 7680;
    if (w < kMin || h < kMin || w > kMax || h > kMax) return false;
    size = {w, h};
    return true;
}

// "120:Up" -> frame 120, Key::Up; keys by the names the controls table prints.
std::optional<std::pair<int, engine::Key>> parsePress(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    char* end = nullptr;
    const long frame = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + colon || frame < 0 || frame > engine::kMaxRunFrames) return std::nullopt;
    const std::string name = text.substr(colon + 1);
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (engine::keyName(static_cast<engine::Key>(k)) == name)
            return std::pair{static_cast<int>(frame), static_cast<engine::Key>(k)};
    return std::nullopt;
}

// CLI::Range lets NaN through (every comparison with it is false): a step of NaN never moves the clock.
const CLI::Validator kNotNaN(
    [](std::string& text) {
        return std::isnan(std::strtod(text.c_str(), nullptr)) ? "not a number: " + text : "";
    },
    "", "not NaN");
// A seed is a decimal number that fits 64 bits: no sign, no other base, nothing wrapped or cut.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        const std::string wanted = "is not a seed (a whole number from 0 to 18446744073709551615)";
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return text + " " + wanted;
        errno = 0;
        std::strtoull(text.c_str(), nullptr, 10);
        return errno == ERANGE ? text + " " + wanted : "";
    },
    "", "seed");
const CLI::Validator kFolder(
    [](std::string& text) { return text.empty() ? "an empty name is not a folder" : ""; }, "", "folder");

int runHeadless(engine::Runtime& runtime, const Options& options, app::ReplaySession& session) {
    // A night lasts six hours of at most a few minutes each; stop long before a runaway.
    const int frames = options.frames > 0 ? options.frames : static_cast<int>(3600.f / options.fixedStep);
    bool ended = false;
    app::watchNightEnds(runtime, [&](const app::NightEnd& end) {
        std::printf("%s\n", (options.report == "json" ? app::describeJson(end) : app::describe(end)).c_str());
        std::fflush(stdout);
        ended = true;
    });
    if (session.replay()) {
        // Every recorded frame, with its own length, whatever happens on the way.
        engine::ReplayPlayer& player = session.player(runtime);
        while (!player.finished() && !runtime.quitRequested()) runtime.frame(player.feed());
        return 0;
    }
    const int ran = runtime.run(frames, options.fixedStep, [&] { return ended && options.untilSceneEnds; });
    if (!ended) std::printf("scene %d still running after %d frames\n", runtime.activeSceneIndex(), ran);
    return 0;
}
}  // namespace

// The page's way to keep what a windowed run has recorded so far (every run in a window
// records): writes the session's replay to `file`, with the night's end once there was
// one; 0 when written, 1 (with the reason in the log) when not. The browser tests read
// back what the game heard of their fingers; nothing on the desktop calls it.
extern "C" int night_shift_save_replay(const char* file) {
    std::string error;
    if (runningSession && file && runningSession->recording() && runningSession->save(file, error)) return 0;
    std::fprintf(stderr, "no replay written to %s: %s\n", file ? file : "(none)",
                 runningSession && runningSession->recording() ? error.c_str() : "this run records none");
    return 1;
}

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CLI::App cli{"A horror survival game of long nights."};
    Options options;
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless, "Run without a window, on a fixed step");
    cli.add_option("--scene", options.scene, "Build index of the first scene")
        ->check(CLI::Range(0, engine::kMaxSceneIndex));
    CLI::Option* frames = cli.add_option("--frames", options.frames,
                                         "Number of frames to run (headless: default until the scene ends)")
                              ->check(CLI::Range(1LL, engine::kMaxRunFrames));
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(kSeed);
    cli.add_option("--save-dir", options.saveDir, "Folder of the save file (default: the user's data folder)")
        ->check(kFolder);
    cli.add_option("--assets", options.assetsDir, "Folder of the game's data files (text/, settings/)")
        ->check(kFolder);
    CLI::Option* fixedStep =
        cli.add_option("--fixed-step", options.fixedStep,
                       "Seconds per frame: always on in headless runs; in a window when given (a screenshot "
                       "of a moment of the night then comes out the same on every run)")
            ->check(kNotNaN)
            ->check(CLI::Range(engine::kMinFixedStep, engine::kMaxFrameSeconds));
    cli.add_option("--lang", options.lang, "Language of the texts: en or ru")
        ->check(CLI::IsMember({"en", "ru"}));
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the window after --frames frames")
        ->needs(frames)
        ->excludes(headless);
    cli.add_option("--record", options.record, "Write a replay of the run to FILE when it ends");
    cli.add_option("--replay", options.replay,
                   "Play a replay back (its seed, scene and store) and check its end");
    cli.add_option("--report", options.report, "How a headless run tells the night's end: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    cli.add_flag("--print-controls", options.printControls, "Print the controls table (markdown) and exit");
    cli.add_flag("--print-fps", options.printFps,
                 "Print when the first frame is drawn and, at exit, the median and 95th-percentile frame "
                 "time and fps after the first second");
    cli.add_flag("--no-frame-cap", options.noFrameCap,
                 "Run as fast as the game can: no frame-rate cap and no vertical sync for this run");
    cli.add_option("--press", options.presses,
                   "Press a key at a frame of a windowed run, as FRAME:KEY (the key's name in the controls "
                   "table, e.g. 60:Up, 90:5, 120:Esc); repeatable");
    cli.add_option("--window-size", options.windowSize,
                   "The window's size in pixels as WIDTHxHEIGHT (default 1280x720), e.g. 740x360 for a "
                   "small phone's screen held in landscape")
        ->excludes(headless);
    CLI11_PARSE(cli, argc, argv);
    glm::ivec2 windowSize{1280, 720};
    if (!options.windowSize.empty() && !parseWindowSize(options.windowSize, windowSize)) {
        std::fprintf(stderr, "--window-size %s: expected WIDTHxHEIGHT, each 160 to 7680 pixels\n",
                     options.windowSize.c_str());
        return 1;
    }
    std::vector<std::pair<int, engine::Key>> presses;
    for (const std::string& p : options.presses) {
        const auto press = parsePress(p);
        if (!press) {
            std::fprintf(stderr, "--press %s: expected FRAME:KEY with a key named as in --print-controls\n",
                         p.c_str());
            return 1;
        }
        presses.push_back(*press);
    }
    if (options.printControls) {
        std::fputs(desktop::controlsMarkdown().c_str(), stdout);
        return 0;
    }
    // Without its data files the game would show keys for texts and run without ads: it
    // does not start. Every file then comes from the one folder found.
    if (!options.assetsDir.empty()) meta::setAssetsDirectory(options.assetsDir);
    const meta::AssetsFound assets = meta::findAssets();
    if (!assets.problem.empty()) {
        std::fprintf(stderr, "night_shift: %s\n", assets.problem.c_str());
        return 4;
    }
    meta::setAssetsDirectory(assets.directory);
    app::ReplaySession session;
    runningSession = &session;
    if (!options.replay.empty()) {
        if (!session.load(options.replay)) return 2;
        options.seed = session.replay()->seed;
        options.scene = session.replay()->scene;
        options.lang = session.replay()->lang;
    }
    // Before the first scene: the text table reads it when it is created.
    if (!options.lang.empty())
        localization::Localization::setLanguageOverride(
            options.lang == "ru" ? localization::Language::Russian : localization::Language::English);

    engine::Runtime runtime({.seed = options.seed});
    const std::filesystem::path saveDir = options.saveDir.empty() ? engine::defaultSaveDirectory(kGameName)
                                                                  : std::filesystem::path(options.saveDir);
    // A playback never touches the player's save: it starts from the recorded values.
    auto store = std::shared_ptr<engine::Store>(
        session.replay() ? engine::Store::openInMemory() : engine::Store::openFile(saveDir / "progress.db"));
    if (session.replay()) engine::restoreStore(*store, session.replay()->storeAtStart);
    runtime.services().provide(store);
    engine::SimulatedAdNetwork::install(runtime);
    // Input first of the frame's hooks in every run, recorded or played back, so the UI
    // always reads this frame's touches.
    engine::Input::of(runtime);
    session.watch(runtime);
    // A window always keeps one, for the pause panel's save key.
    if (!session.replay() && (!options.record.empty() || !options.headless)) {
        engine::ReplayFile settings;
        settings.seed = options.seed;
        settings.scene = options.scene;
        settings.lang = options.lang;
        settings.desktop = !options.headless;
        session.record(runtime, settings);
    }

    scenes::registerAllScenes(runtime);
    engine::runStartupHooks(runtime);
    if (!runtime.hasScene(options.scene)) {
        std::fprintf(stderr, "scene %d is not in this build\n", options.scene);
        return 2;
    }
    // Sound only with a window: headless runs keep the recording backend. Installed
    // before the first scene so its playOnAwake sources start on the real device.
    if (!options.headless) {
        engine::installSdlAudio(runtime, engine::AudioStart::AfterFirstFrame);
        desktop::installWindowedGame(runtime);
    } else if (session.replay() && session.replay()->desktop) {
        desktop::installDesktopControls(runtime);
    }
    if (session.recording()) {
        const std::filesystem::path folder = saveDir / "replays";
        runtime.services().provide(
            std::make_shared<desktop::ReplaySaver>(desktop::ReplaySaver{[&session, folder] {
                const std::filesystem::path file = app::nextReplayFile(folder);
                std::string error;
                return session.save(file, error) ? "Replay saved: " + file.string() : error;
            }}));
    }
    runtime.loadSceneNow(options.scene);
    if (session.recording() && options.lang.empty())
        if (const localization::Localization* l = localization::Localization::Instance())
            session.setLanguage(l->language() == localization::Language::Russian ? "ru" : "en");

    int status = 0;
    if (options.headless) {
        if (options.printFps)
            std::fprintf(stderr, "--print-fps: frame times are measured in a window only\n");
        status = runHeadless(runtime, options, session);
    } else {
        engine::WindowLoopOptions window;
        window.size = windowSize;
        window.frames = options.frames > 0 ? options.frames : 0;
        window.screenshot = options.screenshot;
        window.noFrameCap = options.noFrameCap;
        // Game time then follows the frame count, not the wall clock: frame N is the same
        // moment of the night however slowly the window draws.
        if (fixedStep->count() > 0) window.fixedDeltaTime = options.fixedStep;
        if (!presses.empty())
            window.script = [&presses](engine::Runtime& r, int frame) {
                for (const auto& [at, key] : presses)
                    if (at == frame) engine::Input::of(r).tapKey(key);
            };
        engine::FrameTimes times;
        if (options.printFps) {
            window.frameTimes = &times;
            window.afterFirstFrame = [started] {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                        .count();
                std::printf("first frame drawn %.1f ms after start\n", ms);
                std::fflush(stdout);
            };
        }
        if (session.replay()) {
            window.frames = static_cast<int>(session.replay()->frameCount());  // at most kMaxRunFrames
            window.replayFrame = [&session](engine::Runtime& r) { return session.player(r).feed(); };
        }
        status = engine::runWindowLoop(runtime, window);
        if (options.printFps) std::printf("%s\n", times.summary().c_str());
    }
    if (auto* saved = runtime.services().find<engine::Store>()) {
        saved->save();
        // A playback keeps its values in memory on purpose.
        if (!session.replay() && (!saved->keepsProgress() || saved->unwrittenChanges() > 0)) {
            std::fprintf(stderr, "progress of this run was not kept: %s\n", saved->problem().c_str());
            if (options.headless && status == 0) status = 3;
        }
    }
    if (!options.record.empty()) {
        std::string error;
        if (!session.save(options.record, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (session.replay() && status == 0) status = session.checkPlayback(runtime);
    return status;
}
