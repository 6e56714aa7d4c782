// A whole scripted night played through input alone (the office at the keyboard or by
// fingers, the village hero and the rooms walker on the stick's axes and the F and E
// keys or by fingers) is recorded, then played back from its file by a fresh game set
// up from the file alone: the same end at the same frame, the same stored values, the
// same win, death or loss at the same moment with the same power or energy left.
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
#include "engine/ui/canvas.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "scenes/scene_table.h"
#include "scenes/shared/night_outcome.h"
#include "tools/players/office_key_player.h"
#include "tools/players/office_touch_player.h"
#include "tools/players/rooms_walker.h"
#include "tools/players/touch_thumb.h"
#include "tools/players/village_hero_player.h"

namespace {

constexpr float kDt = 1.f / 60.f;

struct Night {
    std::optional<engine::ReplayEnd> end;
    scenes::NightOutcomeWatch watch;
    std::map<std::string, engine::Store::Value, std::less<>> store;
    engine::ReplayFile recording;
};

// The game as night_shift sets it up for a recording or a playback with the desktop
// controls and no window (the night's end told by night_shift's own report); then the
// first scene, the night.
class Game {
  public:
    Game(int scene, std::uint64_t seed,
         const std::map<std::string, engine::Store::Value, std::less<>>& values)
        : runtime({.seed = seed}), scene(scene) {
        store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        engine::restoreStore(*store, values);
        runtime.services().provide(store);
        engine::SimulatedAdNetwork::install(runtime);
        engine::Input::of(runtime);
        app::watchNightEnds(runtime, [this](const app::NightEnd& end) {
            if (!night.end) night.end = engine::ReplayEnd{end.scene, end.frame, end.reason};
        });
        runtime.afterSceneLoad.add([this] {
            if (runtime.activeSceneIndex() == this->scene) {
                night.watch.attach(runtime.scene());
                startedAt = runtime.time().time();
            }
        });
        runtime.afterLateUpdate.add([this] {
            if (runtime.activeSceneIndex() == this->scene)
                night.watch.observe(runtime.time().time() - startedAt);
        });
    }
    void start() {
        scenes::registerAllScenes(runtime);
        engine::runStartupHooks(runtime);
        desktop::installDesktopControls(runtime);
        runtime.loadSceneNow(scene);
    }
    void finish() { night.store = store->values(); }
    bool inNight() const { return runtime.activeSceneIndex() == scene; }

    engine::Runtime runtime;
    int scene;
    double startedAt = 0.0;
    std::shared_ptr<engine::Store> store;
    Night night;
};

// The scripted player of each night, through input only: keys and axes, or fingers alone.
std::unique_ptr<players::NightPlayer> inputPlayer(engine::Runtime& runtime, bool touch) {
    switch (runtime.activeSceneIndex()) {
        case meta::scene::villageNight:
            return std::make_unique<players::VillageHeroPlayer>(
                runtime.scene(), players::VillageHeroOptions{.throughInput = !touch, .throughTouch = touch});
        case meta::scene::roomsNight:
            return std::make_unique<players::RoomsWalker>(
                runtime, players::RoomsWalkerOptions{.throughInput = !touch, .throughTouch = touch});
        default:
            if (touch) return std::make_unique<players::OfficeTouchPlayer>(runtime);
            return std::make_unique<players::OfficeKeyPlayer>(runtime);
    }
}

// Leaves the end screen shown as its player would: its key, or a tap on its button.
void leaveEndScreen(Game& game, bool touch) {
    if (!touch) {
        engine::Input::of(game.runtime)
            .tapKey(game.scene == meta::scene::roomsNight ? engine::Key::E : engine::Key::M);
        return;
    }
    for (const char* name : {"WinMenuButton", "LoseMenuButton"})
        if (engine::Object* b = game.runtime.scene().findByName(name); b && b->activeInHierarchy())
            players::tapControl(game.runtime, *b);
}

// The office leaves its night by itself; the village and rooms hold on their end
// screens until the player leaves them (M, E, or a tap on the menu button).
Night recordNight(int scene, int level, std::uint64_t seed, bool touch = false) {
    // The recorder keeps the screen it starts on; playBack lays out on the recorded one.
    engine::Store::Value levelValue = level;
    Game game(scene, seed, {{std::string(meta::keys::save), levelValue}});
    engine::ReplayFile settings;
    settings.seed = seed;
    settings.scene = scene;
    settings.desktop = true;
    engine::ReplayRecorder recorder(game.runtime, settings);
    game.start();
    std::unique_ptr<players::NightPlayer> player = inputPlayer(game.runtime, touch);
    const bool holdsAtEnd = scene != 1;
    int framesSinceEnd = 0;
    for (int i = 0; i < 400 * 60 && game.inNight(); ++i) {
        if (!holdsAtEnd || !game.night.watch.ended())
            player->step();
        else if (++framesSinceEnd % 60 == 0)
            leaveEndScreen(game, touch);
        game.runtime.frame(kDt);
    }
    game.finish();
    game.night.recording = recorder.recording(game.night.end);
    return std::move(game.night);
}

Night playBack(const engine::ReplayFile& replay) {
    Game game(replay.scene, replay.seed, replay.storeAtStart);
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

struct Recorded {
    int scene, level;
    std::uint64_t seed;
    const char* outcome;  // how the scripted player's night ends
    const char* file;     // its name in tests/replays/
    bool touch = false;   // played by fingers alone: no key or axis in the recording
    glm::vec2 screen{1920.f, 1080.f};  // window pixels the night is laid out on
};

// Events that are no touch: keys and axes.
std::size_t nonTouchEventsIn(const engine::ReplayFile& r) {
    using Kind = engine::InputFeed::Kind;
    std::size_t n = 0;
    for (const auto& f : r.frames)
        for (const auto& e : f.events)
            if (e.kind == engine::ReplayEvent::Kind::Input &&
                (e.input.kind == Kind::KeyDown || e.input.kind == Kind::KeyUp || e.input.kind == Kind::Axis))
                ++n;
    return n;
}

class RecordedNight : public ::testing::TestWithParam<Recorded> {};

TEST_P(RecordedNight, PlaysBackFromItsFileToTheSameEndFrameAndStore) {
    const Recorded r = GetParam();
    engine::log::setMinimumLevel(engine::log::Level::Error);
    engine::setScreenSize(r.screen);
    const Night recorded = recordNight(r.scene, r.level, r.seed, r.touch);
    engine::setScreenSize({1920.f, 1080.f});  // the playback takes the file's
    ASSERT_TRUE(recorded.end) << "the night ended";
    ASSERT_EQ(recorded.watch.outcome(), r.outcome) << recorded.watch.cause();
    EXPECT_GE(eventsIn(recorded.recording), 10u) << "the player's keys are in the recording";
    if (r.touch) {
        EXPECT_EQ(nonTouchEventsIn(recorded.recording), 0u) << "fingers alone";
    }

    const std::string text = engine::writeReplay(recorded.recording);
    std::string error;
    const auto file = engine::readReplay(text, "night", error);
    ASSERT_TRUE(file) << error;
    if (const char* dir = std::getenv("GAME_RECORD_REPLAYS")) {
        const auto path = std::filesystem::path(dir) / r.file;
        ASSERT_TRUE(engine::saveReplay(path, *file, error)) << error;
    }
    const Night played = playBack(*file);
    engine::setScreenSize({1920.f, 1080.f});
    engine::log::setMinimumLevel(engine::log::Level::Info);

    EXPECT_EQ(played.end, recorded.end);
    EXPECT_EQ(played.store, recorded.store);
    EXPECT_EQ(played.store, file->storeAtEnd);
    EXPECT_EQ(played.watch.outcome(), recorded.watch.outcome());
    EXPECT_EQ(played.watch.cause(), recorded.watch.cause());
    EXPECT_EQ(played.watch.endedAt(), recorded.watch.endedAt());
    EXPECT_EQ(played.watch.left(), recorded.watch.left());
}

// The office at the keys: night 1 ends by hunger; from night 2 Gena comes too. By
// fingers alone the office player also keeps the kitchen going and lives to 6 AM. The
// village hero raids a house and catches the guard at the lamp; the walker crosses the
// eight rooms and wins at the door, at the keys and by fingers alone.
INSTANTIATE_TEST_SUITE_P(
    Nights, RecordedNight,
    ::testing::Values(Recorded{1, 1, 3, "died", "office-keys-night1-seed3.replay"},
                      Recorded{1, 2, 5, "died", "office-keys-night2-seed5.replay"},
                      Recorded{1, 3, 8, "died", "office-keys-night3-seed8.replay"},
                      Recorded{meta::scene::villageNight, 1, 3, "won", "village-input-seed3.replay"},
                      Recorded{meta::scene::roomsNight, 1, 3, "won", "rooms-input-seed3.replay"},
                      Recorded{meta::scene::roomsNight, 1, 3, "won", "touch-rooms-seed3.replay", true},
                      Recorded{meta::scene::villageNight, 1, 3, "won", "touch-village-seed3.replay", true},
                      Recorded{1, 1, 3, "won", "touch-office-night1-seed3.replay", true},
                      // On a phone's screen: the touches the browser tests give the page.
                      Recorded{meta::scene::roomsNight, 1, 3, "won", "touch-rooms-phone-seed3.replay", true,
                               {915.f, 412.f}}),
    [](const ::testing::TestParamInfo<Recorded>& info) {
        std::string name(info.param.file, std::string_view(info.param.file).find('.'));
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST(RecordedNight, APlaybackWithoutItsKeysDoesNotEndTheSame) {
    // The check can fail: the same frames with no keys leave Gena at the window.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const Night recorded = recordNight(1, 2, 5);
    engine::ReplayFile edited = recorded.recording;
    for (auto& frame : edited.frames) frame.events.clear();
    const Night played = playBack(edited);
    engine::log::setMinimumLevel(engine::log::Level::Info);
    EXPECT_FALSE(played.end == recorded.end && played.store == recorded.store &&
                 played.watch.endedAt() == recorded.watch.endedAt());
}

}  // namespace
