// The rooms night as the player runs it, through the shipped builder.
//   BM_RoomsNightPlayed: a whole headless night, every component running, with the
//     scripted walker crossing the eight rooms and winning at the door, on a fixed step
//     of 1/60 s, from loading the scene to the win screen. A night the walker does not
//     win is reported as an error, not timed.
//   BM_RoomsNightIdle: no player at all, from loading the scene to the loss at 6 AM
//     (the whole 360 s, 21,600 frames). A night that ends otherwise is an error.
//   BM_FirstPersonMove: one step of the first-person controller walking in room 1 of
//     the shipped night: its frame step (ground sphere cast, input, look, turning,
//     footsteps, bob) and its physics step (velocity change, step climb test), without
//     the world's own simulation step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/on_screen_joystick.h"
#include "first_person/controller.h"
#include "meta/scene_indices.h"
#include "rooms_night/night_game_manager.h"
#include "scenes/rooms/night_end.h"
#include "scenes/rooms/rooms_layout.h"
#include "scenes/scene_table.h"
#include "tools/players/rooms_walker.h"

namespace {

void loadRoomsNight(engine::Runtime& runtime) {
    runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    engine::SimulatedAdNetwork::install(runtime);
    scenes::registerAllScenes(runtime);
    runtime.loadSceneNow(meta::scene::roomsNight);
}

void BM_RoomsNightPlayed(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        loadRoomsNight(runtime);
        players::RoomsWalker walker(runtime);
        const scenes::NightEnd* end = runtime.scene().findFirst<scenes::NightEnd>();
        long long played = 0;
        while (end && !end->Won() && !end->Lost() && played < 60 * 400) {
            walker.step();
            runtime.frame(1.f / 60.f);
            ++played;
        }
        if (!end || !end->Won()) {
            state.SkipWithError("the walker did not win the night");
            break;
        }
        frames += played;
    }
    state.counters["frames/night"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoomsNightPlayed)->Unit(benchmark::kMillisecond);

void BM_RoomsNightIdle(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        loadRoomsNight(runtime);
        const scenes::NightEnd* end = runtime.scene().findFirst<scenes::NightEnd>();
        const auto* clock = runtime.scene().findFirst<rooms::NightGameManager>();
        long long played = 0;
        while (end && !end->Won() && !end->Lost() && played < 60 * 400) {
            runtime.frame(1.f / 60.f);
            ++played;
        }
        if (!end || !end->Lost() || !clock || !clock->HasReachedSixAM()) {
            state.SkipWithError("the idle night did not run to its loss at 6 AM");
            break;
        }
        frames += played;
    }
    state.counters["frames/night"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoomsNightIdle)->Unit(benchmark::kMillisecond);

void BM_FirstPersonMove(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    engine::Runtime runtime({.seed = 1});
    loadRoomsNight(runtime);
    runtime.run(30, 1.f / 60.f);  // standing on the floor
    engine::Object* player = runtime.scene().findByName("Player");
    auto* controller = player->getComponent<first_person::Controller>();
    auto* joystick = runtime.scene().findByName("Joystick")->getComponent<engine::OnScreenJoystick>();
    joystick->setDeviceInput({0.4f, 1.f});
    const glm::vec3 start = player->transform().position();
    runtime.time().setInFixedStep(false);
    int n = 0;
    for (auto _ : state) {
        controller->update();
        runtime.time().setInFixedStep(true);
        controller->fixedUpdate();
        runtime.time().setInFixedStep(false);
        if (++n % 64 == 0) {
            state.PauseTiming();
            runtime.run(1, 1.f / 60.f);  // let the body move, and start over now and then
            if (n % 4096 == 0) player->transform().setPosition(start);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FirstPersonMove);

}  // namespace
BENCHMARK_MAIN();
