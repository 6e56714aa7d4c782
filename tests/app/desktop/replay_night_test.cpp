// A whole office night played at the keyboard is recorded, then played back from its
// file by a fresh game set up from the file alone: the same end at the same frame,
// the same stored values, the same death at the same moment.
//
// GAME_RECORD_REPLAYS=DIR also writes the recordings there: tests/replays/ keeps them,
// and CI plays each one back through night_shift --replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/desktop/windowed_game.h"
#include "app/night_report.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "meta/saved_keys.h"
#include "office_night/night_watch.h"
#include "scenes/scene_table.h"
#include "tools/players/office_key_player.h"

namespace {

constexpr float kDt = 1.f / 60.f;

struct Night {
    std::optional<engine::ReplayEnd> end;
    office::NightWatch watch;
    std::map<std::string, engine::Store::Value, std::less<>> store;
    engine::ReplayFile recording;
};

// The game as night_shift sets it up for a recording or a playback with the desktop
// controls and no window (the night's end told by night_shift's own report); then the
// first scene.
class Game {
  public:
    Game(std::uint64_t seed, const std::map<std::string, engine::Store::Value, std::less<>>& values)
        : runtime({.seed = seed}) {
        store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        engine::restoreStore(*store, values);
        runtime.services().provide(store);
        engine::SimulatedAdNetwork::install(runtime);
        engine::Input::of(runtime);
        app::watchNightEnds(runtime, [this](const app::NightEnd& end) {
            if (!night.end) night.end = engine::ReplayEnd{end.scene, end.frame, end.reason};
        });
        runtime.afterLateUpdate.add([this] {
            if (runtime.activeSceneIndex() == 1) night.watch.observe(runtime.time().time());
        });
    }
    void start() {
        scenes::registerAllScenes(runtime);
        engine::runStartupHooks(runtime);
        desktop::installDesktopControls(runtime);
        runtime.loadSceneNow(1);
    }
    void finish() { night.store = store->values(); }

    engine::Runtime runtime;
    std::shared_ptr<engine::Store> store;
    Night night;
};

Night recordNight(int level, std::uint64_t seed) {
    engine::Store::Value levelValue = level;
    Game game(seed, {{std::string(meta::keys::save), levelValue}});
    engine::ReplayFile settings;
    settings.seed = seed;
    settings.scene = 1;
    settings.desktop = true;
    engine::ReplayRecorder recorder(game.runtime, settings);
    game.start();
    players::OfficeKeyPlayer player(game.runtime);
    for (int i = 0; i < 400 * 60 && game.runtime.activeSceneIndex() == 1; ++i) {
        player.step();
        game.runtime.frame(kDt);
    }
    game.finish();
    game.night.recording = recorder.recording(game.night.end);
    return std::move(game.night);
}

Night playBack(const engine::ReplayFile& replay) {
    Game game(replay.seed, replay.storeAtStart);
    game.start();
    engine::ReplayPlayer player(game.runtime, replay);
    while (!player.finished()) game.runtime.frame(player.feed());
    game.finish();
    return std::move(game.night);
}

std::size_t eventsIn(const engine::ReplayFile& r) {
    std::size_t n = 0;
    for (const auto& f : r.frames) n += f.events.size();
    return n;
}

class RecordedNight : public ::testing::TestWithParam<std::tuple<int, std::uint64_t>> {};

TEST_P(RecordedNight, PlaysBackFromItsFileToTheSameEndFrameAndStore) {
    const auto [level, seed] = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const Night recorded = recordNight(level, seed);
    ASSERT_TRUE(recorded.end) << "the night ended";
    ASSERT_NE(recorded.watch.outcome(), office::NightOutcome::Playing);
    EXPECT_GE(eventsIn(recorded.recording), 10u) << "the player's keys are in the recording";

    const std::string text = engine::writeReplay(recorded.recording);
    std::string error;
    const auto file = engine::readReplay(text, "night", error);
    ASSERT_TRUE(file) << error;
    if (const char* dir = std::getenv("GAME_RECORD_REPLAYS")) {
        const auto path = std::filesystem::path(dir) / ("office-keys-night" + std::to_string(level) +
                                                        "-seed" + std::to_string(seed) + ".replay");
        ASSERT_TRUE(engine::saveReplay(path, *file, error)) << error;
    }
    const Night played = playBack(*file);
    engine::log::setMinimumLevel(engine::log::Level::Info);

    EXPECT_EQ(played.end, recorded.end);
    EXPECT_EQ(played.store, recorded.store);
    EXPECT_EQ(played.store, file->storeAtEnd);
    EXPECT_EQ(played.watch.outcome(), recorded.watch.outcome());
    EXPECT_EQ(played.watch.cause(), recorded.watch.cause());
    EXPECT_EQ(played.watch.endedAt(), recorded.watch.endedAt());
    EXPECT_EQ(played.watch.powerLeft(), recorded.watch.powerLeft());
}

// Night 1 ends by hunger; from night 2 Gena comes too.
INSTANTIATE_TEST_SUITE_P(Office, RecordedNight,
                         ::testing::Values(std::make_tuple(1, std::uint64_t{3}),
                                           std::make_tuple(2, std::uint64_t{5}),
                                           std::make_tuple(3, std::uint64_t{8})));

TEST(RecordedNight, APlaybackWithoutItsKeysDoesNotEndTheSame) {
    // The check can fail: the same frames with no keys leave Gena at the window.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const Night recorded = recordNight(2, 5);
    engine::ReplayFile edited = recorded.recording;
    for (auto& frame : edited.frames) frame.events.clear();
    const Night played = playBack(edited);
    engine::log::setMinimumLevel(engine::log::Level::Info);
    EXPECT_FALSE(played.end == recorded.end && played.store == recorded.store &&
                 played.watch.endedAt() == recorded.watch.endedAt());
}

}  // namespace
