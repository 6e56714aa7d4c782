// A whole headless office night, clock only: the clock with its labels, win screen and
// bottles, the save manager and the ambient stop, from loading the scene to the return
// after 6 AM, on a fixed step of 1/60 s. The full night with every component and a
// scripted player is bench/office_night.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "office_night/energy_gg.h"
#include "office_night/save_manager.h"
#include "office_night/sound_stop.h"
#include "scenes/shared/ui_builder.h"

namespace {

void buildClockOnly(engine::Scene& scene, float secondsPerHour) {
    engine::Object& game = scene.createObject("Office");
    engine::Object& canvas = scenes::makeCanvas(scene, "RoomCanvas");
    engine::Text& hour = scenes::makeLabel(scene, canvas, "HourLabel",
                                           {{1.f, 1.f}, {-170.f, -60.f}, {200.f, 80.f}}, "12", 64.f);
    engine::Text& power = scenes::makeLabel(scene, canvas, "PowerLabel",
                                            {{0.f, 1.f}, {150.f, -60.f}, {200.f, 80.f}}, "100", 52.f);
    engine::Object& win = scenes::makePanel(scene, canvas, "WinScreen");
    win.setActive(false);
    engine::Object& ambience = scene.createObject("Ambience");
    auto& drone = ambience.addComponent<engine::AudioSource>();
    drone.clip = engine::clips::ambientDrone;
    drone.loop = true;
    drone.playOnAwake = true;

    engine::Object& systems = scene.createObject("NightSystems");
    auto& clock = systems.addComponent<office::EnergyGG>();
    systems.addComponent<office::SaveManager>();
    systems.addComponent<office::sound_Stop>().souns = ambience;
    clock.speed_am = secondsPerHour;
    clock.text_am = hour;
    clock.text_power = power;
    clock.game = game;
    clock.win_UI = win;
    for (int i = 0; i < 4; ++i)
        clock.rom_bottle[static_cast<std::size_t>(i)] =
            scene.createObject("Bottle" + std::to_string(i), &game);
}

void BM_OfficeNightClockOnly(benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const float secondsPerHour = static_cast<float>(state.range(0));
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime({.seed = 1});
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        engine::SimulatedAdNetwork::install(runtime);
        runtime.registerScene(0, "menu", [](engine::Scene& s) { s.createObject("menu"); });
        runtime.registerScene(1, "office",
                              [secondsPerHour](engine::Scene& s) { buildClockOnly(s, secondsPerHour); });
        runtime.loadSceneNow(1);
        frames += runtime.run(1 << 22, 1.f / 60.f, [&] { return runtime.activeSceneIndex() != 1; });
        if (runtime.activeSceneIndex() != 0) state.SkipWithError("the night did not return to the menu");
    }
    state.counters["frames_per_night"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// 15 s per hour is the clock's own default; 60 s is the shipped scene's six-minute night.
BENCHMARK(BM_OfficeNightClockOnly)->Arg(15)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
