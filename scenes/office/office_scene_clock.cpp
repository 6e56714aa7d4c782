// The office's clock and screens: the hour and power labels, the win and death screens,
// the night's systems (clock, save, power drain, the death sequence, the refusal sound),
// the monitor's and room controls' components and the bottles on the desk.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "localization/localization.h"
#include "localization/text_localization.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/look_timer.h"
#include "office_night/power_drain.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/sound_stop.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/control_keys.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

const char* DeathCauseCaption::causeNow() {
    const auto empty = [](const engine::Ref<engine::Image>& bar) { return bar && bar->fillAmount() <= 0.f; };
    if (const office::deathScream* d = office::deathScream::instance; d && d->gena) return "gena";
    if (const office::EnergyGG* c = office::EnergyGG::instance; c && c->no_energy) return "power";
    if (const office::CCTV* m = office::CCTV::instance) {
        if (empty(m->golod_bar)) return "hunger";
        if (empty(m->zhazh_bar)) return "thirst";
    }
    if (const office::TimerShkatulka* box = office::TimerShkatulka::instance; box && empty(box->timerImage))
        return "music_box";
    return "visit";
}

void GameOverSound::onEnable() {
    if (sting) sting->play();
    startRoutine(musicLater());
}

engine::Routine GameOverSound::musicLater() {
    co_await engine::WaitSeconds{kMusicAfterSeconds};
    if (music) music->play();
}

void HourSuffixByTime::update() {
    const office::EnergyGG* clock = office::EnergyGG::instance;
    // Found once: the label sits on this object from the start.
    if (!label_) label_ = getComponent<localization::TextLocalization>();
    localization::TextLocalization* label = label_.get();
    if (!clock || !label) return;
    const int hour = clock->am == 12 ? 0 : clock->am;
    const bool morning = hour >= 4;
    if (shown_ == static_cast<int>(morning)) return;
    shown_ = static_cast<int>(morning);
    label->setKey(morning ? "office_am_morning" : "office_am_night");
    label->Apply(localization::Localization::Find(label->Key()));
}

void DeathCauseCaption::onEnable() {
    const std::string what = causeNow();
    for (auto [label, key] : {std::pair{cause, "death_by_" + what}, std::pair{hint, "hint_" + what}}) {
        auto* l = label ? label->getComponent<localization::TextLocalization>() : nullptr;
        if (!l) continue;
        l->setKey(key);
        l->Apply(localization::Localization::Find(key));
    }
}

void buildClockAndScreens(Scene& scene, Built& b, const OfficeSceneOptions& options,
                          const SceneTuning& tuning) {
    Object& game = *b.game;
    Object& room = *b.room;
    Object& officeCamera = *b.officeCamera;
    Object& telephone = *b.telephone;
    // Interface.
    Object& total = makeCanvas(scene, "TotalCanvas");
    Object& roomCanvas = makePanel(scene, total, "RoomCanvas");
    // The clock top right, left of the pause button in the corner (office_meta.cpp). The
    // clock and the power keep their suffixes glued on: the number is right-aligned
    // against its suffix, so "1 AM" and "12 AM", "9 %" and "130 %" end in one place.
    auto& hour =
        makeLabel(scene, roomCanvas, "HourLabel", {{1.f, 1.f}, {-418.f, -60.f}, {180.f, 80.f}}, "12", 64.f);
    hour.align = engine::TextAlign::Right;
    auto& suffix =
        makeLabel(scene, roomCanvas, "HourSuffix", {{1.f, 1.f}, {-255.f, -60.f}, {130.f, 80.f}}, "AM", 44.f);
    suffix.align = engine::TextAlign::Left;
    suffix.object().addComponent<HourSuffixByTime>();
    // The left column's captions end at x 200 and its numbers start at 208 (see "Night").
    makeLabel(scene, roomCanvas, "PowerCaption", {{0.f, 1.f}, {110.f, -60.f}, {180.f, 80.f}}, "Power", 40.f)
        .align = engine::TextAlign::Right;
    auto& power =
        makeLabel(scene, roomCanvas, "PowerLabel", {{0.f, 1.f}, {263.f, -60.f}, {110.f, 80.f}}, "100", 52.f);
    power.align = engine::TextAlign::Right;
    makeLabel(scene, roomCanvas, "PowerSuffix", {{0.f, 1.f}, {350.f, -60.f}, {56.f, 80.f}}, "%", 44.f).align =
        engine::TextAlign::Left;
    Object& screens = makeCanvas(scene, "ScreensCanvas", 10);
    Object& win = makePanel(scene, screens, "WinScreen", {0.02f, 0.02f, 0.03f, 0.96f});
    makeLabel(scene, win, "WinTitle", {{0.5f, 0.5f}, {0.f, 40.f}, {900.f, 160.f}}, "6 AM", 140.f,
              {0.95f, 0.9f, 0.7f, 1.f});
    win.setActive(false);
    Object& death = makePanel(scene, screens, "DeathScreen", {0.12f, 0.f, 0.f, 0.97f});
    makeLabel(scene, death, "DeathTitle", {{0.5f, 0.5f}, {0.f, 40.f}, {1200.f, 160.f}}, "GAME OVER", 120.f,
              {0.9f, 0.15f, 0.1f, 1.f});
    auto& cause = makeLabel(scene, death, "DeathCause", {{0.5f, 0.5f}, {0.f, -110.f}, {1500.f, 70.f}}, "",
                            50.f, {0.95f, 0.85f, 0.8f, 1.f});
    auto& hint = makeLabel(scene, death, "DeathHint", {{0.5f, 0.5f}, {0.f, -200.f}, {1500.f, 60.f}}, "", 36.f,
                           {0.8f, 0.75f, 0.7f, 1.f});
    auto& sting = death.addComponent<engine::AudioSource>();
    sting.clip = engine::clips::gameOverSting;
    auto& menuMusic = death.addComponent<engine::AudioSource>();
    menuMusic.clip = engine::clips::menuMusic;
    menuMusic.loop = true;
    menuMusic.volume = 0.55f;
    auto& overSound = death.addComponent<GameOverSound>();
    overSound.sting = sting;
    overSound.music = menuMusic;
    auto& caption = death.addComponent<DeathCauseCaption>();
    caption.cause = cause.object();
    caption.hint = hint.object();
    hint.object().addComponent<TextForDevice>();
    death.setActive(false);

    // The night's systems. Binding: every component that runs until the scene ends (the
    // clock, the power drain, the death sequence, the monitor with the roaming enemy and
    // the needs, Gena, the kitchen) lives here, under no object the end sequences hide:
    // the win hides "Office", the power-out "OfficeRoom" and then the canvases and the
    // eye, a death the canvases and the eye. The music box's timer sits on the music box
    // in the house for the same reason. Their objects keep the room's places (both
    // parents stand at the origin).
    Object& systems = scene.createObject("NightSystems");
    systems.addComponent<CanvasesFitTheReference>();
    auto& clock = systems.addComponent<office::EnergyGG>();
    systems.addComponent<office::SaveManager>();
    // Binding: the death sequence silences the ambience through sound_Stop.
    systems.addComponent<office::sound_Stop>().souns = *b.ambience;
    auto& error = systems.addComponent<engine::AudioSource>();
    error.clip = engine::clips::refusal;
    // Binding (the power-out trigger): power drains while doors are shut, lights lit and
    // the monitor up, at the night's rate per device per clock hour (tuningFor); reaching
    // 0 sets no_energy and starts the clock's gvOver, once. trueEnergy has no caller:
    // nothing restores the power within a night.
    systems.addComponent<office::PowerDrain>().drainPerHour = tuning.powerDrainPerHour;
    auto& deathSequence = systems.addComponent<office::deathScream>();

    Object& tv = scene.createObject("TV", &systems);
    tv.transform().setLocalPosition({0.f, 1.f, 0.7f});
    auto& monitor = tv.addComponent<office::CCTV>();
    monitor.customday = options.customNight;
    Object& controlsObject = scene.createObject("RoomControls", &game);
    auto& rc = controlsObject.addComponent<office::RoomControls>();
    scene.createObject("LookTimer", &game).addComponent<office::lookTimer>();

    clock.tv_controller = monitor;
    clock.doorScript = rc;
    clock.speed_am = options.secondsPerHour;
    clock.text_am = hour;
    clock.text_power = power;
    for (int i = 0; i < 4; ++i) {
        Object& bottle = scene.createObject("Bottle" + std::to_string(i), &room);
        bottle.transform().setLocalPosition({-0.6f + 0.15f * static_cast<float>(i), 0.8f, 1.2f});
        clock.rom_bottle[static_cast<std::size_t>(i)] = bottle;
    }
    // Binding: the bottles on the desk are one button; each tap hides the next (romUpdate).
    // Unseen, low on the left between the kitchen's shelf and the hiding pad, clear of the
    // controls around it.
    auto& bottles = makeButton(scene, roomCanvas, "BottlesButton",
                               {{0.f, 0.f}, {554.f, 246.f}, {160.f, 90.f}}, "", {0.f, 0.f, 0.f, 0.f});
    bind(bottles, on(clock, &office::EnergyGG::romUpdate));
    clock.game = game;
    clock.win_UI = win;
    clock.death_UI = death;
    clock.room = room;
    clock.room_death = *b.roomDark;
    clock.gromdal = *b.gromdalDark;
    clock.camera_Room = officeCamera;
    clock.telephone = telephone;
    clock.totalCanvas = total;
    clock.roomCanvas = roomCanvas;
    clock.animDeath = *b.deathAnimator;
    clock.aud_error = error;
    b.total = &total;
    b.roomCanvas = &roomCanvas;
    b.winScreen = &win;
    b.deathScreen = &death;
    b.error = &error;
    b.systems = &systems;
    b.clock = &clock;
    b.monitor = &monitor;
    b.controls = &rc;
    b.death = &deathSequence;
}

}  // namespace scenes::office_parts
