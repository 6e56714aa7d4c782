/*
 * Builds one office night as a tree of objects and wires it together. The room, its dark
 * counterpart and the controls hang under "Office", the interface is split over two canvases, and
 * the components that run the night sit on a separate root. Objects are created first and then
 * handed to EnergyGG, which receives the rooms, screens, labels, camera and sounds it works with.
 * Several names matter beyond this code, because the look and the menu additions find objects by
 * them.
 */
#include "scenes/office_scene.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/sound_stop.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::Object;
using engine::Scene;

namespace {
Object& makeHidden(Scene& scene, const char* name, Object* parent = nullptr) {
    Object& o = scene.createObject(name, parent);
    o.setActive(false);
    return o;
}
}  // namespace

void buildOfficeScene(Scene& scene, const OfficeSceneOptions& options) {
    Object& game = scene.createObject("Office");
    // OfficeLook looks this name up each frame and puts out the camera rooms' lamps while the
    // object is hidden.
    Object& room = scene.createObject("OfficeRoom", &game);
    Object& roomDark = makeHidden(scene, "OfficeRoomDark", &game);
    // Hidden separately from its parent, so showing the dark room does not yet show this figure;
    // both must be active.
    Object& gromdalDark = makeHidden(scene, "GromdalDark", &roomDark);
    Object& officeCamera = scene.createObject("OfficeCamera", &game);
    officeCamera.transform().setLocalPosition({0.f, 1.6f, 0.f});
    Object& telephone = scene.createObject("Telephone", &room);

    // Kept outside "Office", so hiding the night's objects does not silence it; sound_Stop is
    // given this object below.
    Object& ambience = scene.createObject("Ambience");
    {
        auto& drone = ambience.addComponent<engine::AudioSource>();
        drone.clip = engine::clips::ambientDrone;
        drone.loop = true;
        drone.playOnAwake = true;
        drone.volume = 0.6f;
        auto& rain = ambience.addComponent<engine::AudioSource>();
        rain.clip = engine::clips::rain;
        rain.loop = true;
        rain.playOnAwake = true;
        rain.volume = 0.35f;
    }

    Object& deathAnimation = scene.createObject("DeathAnimation", &game);
    auto& deathAnimator = deathAnimation.addComponent<engine::Animator>();
    deathAnimator.addParameter("death", engine::AnimatorParameterType::Bool);
    deathAnimator.addState("Idle", 0.f);
    deathAnimator.addState("Death", 2.f);
    // The only transition, so once the "death" flag has led into Death nothing here leads back to
    // Idle.
    deathAnimator.addTransition({.from = "Idle", .to = "Death", .conditions = {{"death"}}});

    // Interface.
    Object& total = makeCanvas(scene, "TotalCanvas");
    Object& roomCanvas = makePanel(scene, total, "RoomCanvas");
    auto& hour = makeLabel(scene, roomCanvas, "HourLabel", {{1.f, 1.f}, {-170.f, -60.f}, {200.f, 80.f}}, "12", 64.f);
    // This label and the two screen titles below are found by name when the text translations are
    // added, so renaming one leaves it in English.
    makeLabel(scene, roomCanvas, "HourSuffix", {{1.f, 1.f}, {-70.f, -60.f}, {90.f, 80.f}}, "AM", 44.f);
    auto& power = makeLabel(scene, roomCanvas, "PowerLabel", {{0.f, 1.f}, {150.f, -60.f}, {200.f, 80.f}}, "100", 52.f);
    makeLabel(scene, roomCanvas, "PowerSuffix", {{0.f, 1.f}, {260.f, -60.f}, {60.f, 80.f}}, "%", 44.f);
    // A canvas of its own, drawn above the others, lets the win and death screens show even when
    // TotalCanvas is hidden.
    Object& screens = makeCanvas(scene, "ScreensCanvas", 10);
    Object& win = makePanel(scene, screens, "WinScreen", {0.02f, 0.02f, 0.03f, 0.96f});
    makeLabel(scene, win, "WinTitle", {{0.5f, 0.5f}, {0.f, 40.f}, {900.f, 160.f}}, "6 AM", 140.f,
              {0.95f, 0.9f, 0.7f, 1.f});
    win.setActive(false);
    Object& death = makePanel(scene, screens, "DeathScreen", {0.12f, 0.f, 0.f, 0.97f});
    makeLabel(scene, death, "DeathTitle", {{0.5f, 0.5f}, {0.f, 40.f}, {1200.f, 160.f}}, "GAME OVER", 120.f,
              {0.9f, 0.15f, 0.1f, 1.f});
    death.setActive(false);

    // The night's systems.
    Object& systems = scene.createObject("NightSystems");
    auto& clock = systems.addComponent<office::EnergyGG>();
    systems.addComponent<office::SaveManager>();
    systems.addComponent<office::sound_Stop>().souns = ambience;
    auto& error = systems.addComponent<engine::AudioSource>();
    error.clip = engine::clips::refusal;

    // The monitor lives inside the room and goes inactive with it, whereas the controls below hang
    // under "Office" and do not.
    Object& tv = scene.createObject("TV", &room);
    auto& monitor = tv.addComponent<office::CCTV>();
    monitor.customday = options.customNight;
    Object& controls = scene.createObject("RoomControls", &game);
    auto& roomControls = controls.addComponent<office::RoomControls>();

    clock.tv_controller = monitor;
    clock.doorScript = roomControls;
    clock.speed_am = options.secondsPerHour;
    clock.text_am = hour;
    clock.text_power = power;
    for (int i = 0; i < 4; ++i) {
        Object& bottle = scene.createObject("Bottle" + std::to_string(i), &room);
        // The bottles stand in a row 0.15 apart, at x -0.6, -0.45, -0.3 and -0.15, and their order
        // here is their index in rom_bottle.
        bottle.transform().setLocalPosition({-0.6f + 0.15f * static_cast<float>(i), 0.8f, 1.2f});
        clock.rom_bottle[static_cast<std::size_t>(i)] = bottle;
    }
    clock.game = game;
    clock.win_UI = win;
    clock.death_UI = death;
    clock.room = room;
    clock.room_death = roomDark;
    clock.gromdal = gromdalDark;
    clock.camera_Room = officeCamera;
    clock.telephone = telephone;
    clock.totalCanvas = total;
    clock.roomCanvas = roomCanvas;
    clock.animDeath = deathAnimator;
    clock.aud_error = error;
}

// Both scene numbers use the same builder. The options are made inside each function, so whatever
// is not named there keeps its default.
void registerOfficeScenes(engine::Runtime& runtime) {
    runtime.registerScene(1, "OfficeNight", [](Scene& s) { buildOfficeScene(s, {}); });
    runtime.registerScene(3, "OfficeFirstNight", [](Scene& s) { buildOfficeScene(s, {.firstLevel = true}); });
}

}  // namespace scenes
