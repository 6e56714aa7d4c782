#include "scenes/office/office_scene.h"

#include <algorithm>
#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "meta/game_store.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/look_timer.h"
#include "office_night/pirozhok.h"
#include "office_night/power_drain.h"
#include "office_night/rand_sound_play.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/scrimer_sound.h"
#include "office_night/sound_stop.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

// The editor's bindings, in brief (each is also noted where it is made):
// - View: "LookLeftButton" / "LookRightButton" turn it (OnLeft/RightButtonClick, which
//   start lookTimer's lock themselves: startTimer has no other caller).
// - TV: "CamButton" leans in (OnOpenTVClick, refused with the error sound while the
//   power is out); the end of "Open-TV" calls OnTVOpen, whose onTVOpen opens the
//   monitor and hides the turn arrows. "CloseTVButton" leans back (OnCloseTVClick); the
//   end of "Close-TV" calls OnTVClose (onTVClose closes the monitor unless a death or
//   the power-out already did) and AllowCameraMove (lookAtDoors clear:
//   onTelevisionViewClick brings the arrows back; onDoorsViewClick would do the same).
// - Monitor: "CamButton0".."CamButton8" call ToggleCamera(i), each with an animator
//   with the bool "cam"; the noise covers the whole play interface.
// - Doors and lights: a DoorManager on each of "LeftDoorButton", "RightDoorButton",
//   "LeftLightButton", "RightLightButton" (index 0..3), sharing the clock's error sound,
//   each with its own growl; the door animators have the bool "Close", the lights
//   "Light"; a door's finished move plays randSoundPlay.audPlay (a slam or a creak).
// - Hiding: HideControl on "HideButton": press hides (changeHideGG(true)), release or
//   the office interface going away stops hiding; chekHunt needs no caller, since a
//   release reports at once.
// - Feeding, on the monitor: "FeedPieButton" korm, "GiveWaterButton" waterBurron,
//   "FeedCucumberButton" ogurBurron; in the kitchen "CucumberButton" addOgurez.
// - Kitchen: "PirogButton" shows the shaping table and calls startLepka, its
//   "StopShapingButton" stopped; "HandInButton" givePirogi and hides itself;
//   "RubkaButton" shows the chopping view and calls startRubka, "StopChoppingButton"
//   stoppedRubka; "WaterButton" startWater, "StopWaterButton" stopWater; the tray's
//   trigger refreshes it. Captions of a moment hide themselves (shown_for.h).
// - Music box: TimerShkatulka on "MusicBoxButton" (press winds, release stops); its
//   canvas group is the monitor's shkatulka_timer.
// - Clock: "BottlesButton" romUpdate; PowerDrain sets no_energy and calls gameOver
//   (the power-out trigger, rates in tuningFor); trueEnergy has no caller, since
//   nothing restores the power-out within a night.
// - Death: jumpscares "Jumpscare0".."Jumpscare4" (3 unused), the office camera is
//   cameras_Room; sound_Stop silences "Ambience".
// - Scares: scrimerSound on "ScareSounds" (its chance by night, 20 to 40 s delays);
//   randomAnimation on every camera's figure (bools "walk1".."walk4"); the death
//   animator has the bool "death".
// - "TutorButton" opens and closes "TutorPanel" (a cross on it while open); both are on
//   "TutorLayer", a canvas above the office interface, the button above the panel, so the
//   panel covers every office control but its own way out. The rewarded-video buttons are shown
//   by CCTV and bound by the menu side (office_meta.h). CamManager is not used: the
//   office's cameras are CCTV's CameraViews.

namespace scenes {

using engine::Object;
using engine::Scene;
using Param = engine::AnimatorParameterType;

namespace office_parts {

// The scene's per-night tuning (the night table of the monitor sets the rest):
//   night                    1     2     3     4     5     6+
//   power per device per h   8     9     10    11    12    13
//   idle at the doors min s  4     4     3     3     3     3   (the table sets the max)
//   scare-sound chance       30    40    50    60    70    80
//   music-box wind per tick  0.03 on every night (about 10 s of holding winds a third)
// Power: a night of six clock hours with only the monitor up uses 48 (night 1) to 78
// (night 6 and up) of the 100, so the monitor plus a door held shut, or lights left
// on, run it out; a player who shuts a door only while hiding ends night 5 with
// about a quarter left.
void CanvasesFitTheReference::fit() {
    const glm::vec2 screen = engine::screenSize();
    for (engine::Canvas* c : scene().findAll<engine::Canvas>(true)) {
        const glm::vec2 reference = c->referenceResolution;
        c->matchWidthOrHeight = screen.x * reference.y < screen.y * reference.x ? 0.f : 1.f;
    }
}

SceneTuning tuningFor(Scene& scene, const OfficeSceneOptions& options) {
    engine::Store& store = meta::gameStore(scene.runtime());
    SceneTuning t;
    // The stored night, read clamped (a level below 1 plays night 1; the monitor and Gena log it).
    t.night = std::max(1, options.customNight ? meta::saved::customNight(store) : meta::saved::level(store));
    constexpr std::array<float, 6> drain{8.f, 9.f, 10.f, 11.f, 12.f, 13.f};
    t.powerDrainPerHour = drain[static_cast<std::size_t>(std::min(t.night, 6) - 1)];
    t.idleDoorMinimum = t.night >= 3 ? 3.f : 4.f;
    t.scareChance = std::min(20 + 10 * t.night, 99);
    return t;
}

}  // namespace office_parts

namespace {

Object& makeHidden(Scene& scene, const char* name, Object* parent = nullptr) {
    Object& o = scene.createObject(name, parent);
    o.setActive(false);
    return o;
}

// A door: bool "Close" drives the Open <-> Shut states.
engine::Animator& makeDoorAnimator(Object& o, const char* param, const char* off, const char* on) {
    auto& a = o.addComponent<engine::Animator>();
    a.addParameter(param, Param::Bool);
    a.addState(off, 0.4f);
    a.addState(on, 0.4f);
    a.setDefaultState(off);
    a.addTransition({.from = off, .to = on, .conditions = {{param}}});
    a.addTransition({.from = on, .to = off, .conditions = {{param, engine::AnimatorCondition::Mode::IfNot}}});
    return a;
}

// The eye: int "CamRotate" turns it; "Open-TV" and "Close-TV" lean in to and back
// from the TV. Binding: the end of "Open-TV" raises the monitor (OnTVOpen), the end of
// "Close-TV" puts it down (OnTVClose) and frees the view (AllowCameraMove).
engine::Animator& makeEyeAnimator(Object& eye, office::RoomControls& rc) {
    auto& a = eye.addComponent<engine::Animator>();
    a.addParameter("CamRotate", Param::Int);
    a.addState("Idle", 0.f);
    a.addState("Open-TV", 0.5f);
    a.addState("Close-TV", 0.25f);
    a.setDefaultState("Idle");
    engine::Ref<office::RoomControls> controls = rc;
    a.addEvent("Open-TV", 1.f, [controls] {
        if (controls) controls->OnTVOpen();
    });
    a.addEvent("Close-TV", 1.f, [controls] {
        if (!controls) return;
        controls->OnTVClose();
        controls->AllowCameraMove();
    });
    return a;
}

}  // namespace

void buildOfficeScene(Scene& scene, const OfficeSceneOptions& options) {
    using namespace office_parts;
    const SceneTuning tuning = tuningFor(scene, options);
    Built b;

    Object& game = scene.createObject("Office");
    Object& room = scene.createObject("OfficeRoom", &game);
    Object& roomDark = makeHidden(scene, "OfficeRoomDark", &game);
    Object& gromdalDark = makeHidden(scene, "GromdalDark", &roomDark);
    Object& officeCamera = scene.createObject("OfficeCamera", &game);
    officeCamera.transform().setLocalPosition({0.f, 1.3f, -0.8f});
    officeCamera.transform().setLocalEulerAngles({8.f, 0.f, 0.f});
    auto& eye = officeCamera.addComponent<engine::Camera>();
    eye.fieldOfView = 62.f;
    eye.fogStart = 3.f;
    eye.fogEnd = 11.f;
    auto& officeEars = officeCamera.addComponent<engine::AudioListener>();
    scene.createObject("Desk", &room).transform().setLocalPosition({0.f, 0.75f, 0.6f});
    Object& telephone = scene.createObject("Telephone", &room);
    telephone.transform().setLocalPosition({0.5f, 0.8f, 0.6f});
    auto& telephoneVoice = telephone.addComponent<engine::AudioSource>();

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
    // Scare sounds by chance through the night; more likely on later nights.
    Object& scares = scene.createObject("ScareSounds", &ambience);
    scares.addComponent<engine::AudioSource>().volume = 0.8f;
    auto& scare = scares.addComponent<office::scrimerSound>();
    scare.clips = {engine::clips::growl, engine::clips::breathing, engine::clips::doorCreak,
                   engine::clips::stepWood};
    scare.krand = tuning.scareChance;
    scare.time1 = 20.f;
    scare.time2 = 40.f;

    Object& deathAnimation = scene.createObject("DeathAnimation", &game);
    auto& deathAnimator = deathAnimation.addComponent<engine::Animator>();
    deathAnimator.addParameter("death", Param::Bool);
    deathAnimator.addState("Idle", 0.f);
    deathAnimator.addState("Death", 2.f);
    deathAnimator.addTransition({.from = "Idle", .to = "Death", .conditions = {{"death"}}});

    // Interface.
    Object& total = makeCanvas(scene, "TotalCanvas");
    Object& roomCanvas = makePanel(scene, total, "RoomCanvas");
    // The clock and the power keep their suffixes glued on: the number is right-aligned
    // against its suffix, so "1 AM" and "12 AM", "9 %" and "130 %" end in one place.
    auto& hour =
        makeLabel(scene, roomCanvas, "HourLabel", {{1.f, 1.f}, {-208.f, -60.f}, {180.f, 80.f}}, "12", 64.f);
    hour.align = engine::TextAlign::Right;
    makeLabel(scene, roomCanvas, "HourSuffix", {{1.f, 1.f}, {-70.f, -60.f}, {80.f, 80.f}}, "AM", 44.f).align =
        engine::TextAlign::Left;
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
    death.setActive(false);

    // The night's systems.
    Object& systems = scene.createObject("NightSystems");
    systems.addComponent<CanvasesFitTheReference>();
    auto& clock = systems.addComponent<office::EnergyGG>();
    systems.addComponent<office::SaveManager>();
    systems.addComponent<office::sound_Stop>().souns = ambience;
    auto& error = systems.addComponent<engine::AudioSource>();
    error.clip = engine::clips::refusal;
    // Binding (the power-out trigger): power drains while doors are shut, lights lit and
    // the monitor up, at the night's rate per device per clock hour (tuningFor); reaching
    // 0 sets no_energy and starts the clock's gvOver, once.
    systems.addComponent<office::PowerDrain>().drainPerHour = tuning.powerDrainPerHour;
    auto& deathSequence = systems.addComponent<office::deathScream>();

    Object& tv = scene.createObject("TV", &room);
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
    auto& bottles = makeButton(scene, roomCanvas, "BottlesButton",
                               {{0.f, 0.f}, {150.f, 300.f}, {160.f, 90.f}}, "", {0.f, 0.f, 0.f, 0.f});
    bind(bottles, on(clock, &office::EnergyGG::romUpdate));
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

    // Room controls: the view, the TV, the doors and lights.
    rc.cameraAnimator = makeEyeAnimator(officeCamera, rc);
    auto& lookLeft =
        makeButton(scene, roomCanvas, "LookLeftButton", {{0.f, 0.5f}, {80.f, 0.f}, {120.f, 160.f}}, "<");
    auto& lookRight =
        makeButton(scene, roomCanvas, "LookRightButton", {{1.f, 0.5f}, {-80.f, 0.f}, {120.f, 160.f}}, ">");
    bind(lookLeft, on(rc, &office::RoomControls::OnLeftButtonClick));
    bind(lookRight, on(rc, &office::RoomControls::OnRightButtonClick));
    // One of the three direction buttons shows at a time, in one place (bottom centre,
    // clear of the water and cucumber buttons on its left).
    const Placement kDirectionButton{{0.5f, 0.f}, {0.f, 90.f}, {480.f, 90.f}};
    auto& camButton = makeButton(scene, roomCanvas, "CamButton", kDirectionButton, "CAMERAS");
    bind(camButton, on(rc, &office::RoomControls::OnOpenTVClick));
    rc.camButton = camButton.object();
    // The pie and wood buttons are bound once the kitchen exists (at the end).
    auto& pirogButton = makeButton(scene, roomCanvas, "PirogButton", kDirectionButton, "PIES");
    pirogButton.object().setActive(false);
    rc.pirogButton = pirogButton.object();
    auto& rubkaButton = makeButton(scene, roomCanvas, "RubkaButton", kDirectionButton, "WOOD");
    rubkaButton.object().setActive(false);
    rc.rubkaButton = rubkaButton.object();
    // Binding: the turn arrows go away when the lean-in to the TV ends (the monitor is
    // coming up: no turning away from it) and come back with the view callbacks at the
    // end of the lean-back. The office view faces the TV, so lookAtDoors stays clear and
    // onTelevisionViewClick is the one invoked; onDoorsViewClick does the same for a
    // scene that sets it.
    rc.lookAtDoors = false;
    auto arrows = [l = engine::Ref<Object>(lookLeft.object()),
                   r = engine::Ref<Object>(lookRight.object())](bool on) {
        if (l) l->setActive(on);
        if (r) r->setActive(on);
    };
    rc.onTelevisionViewClick.add([arrows] { arrows(true); });
    rc.onDoorsViewClick.add([arrows] { arrows(true); });
    rc.onTVOpen.add([arrows] { arrows(false); });
    // Binding: the TV's open animation raises the monitor; its close animation puts it
    // down unless a death or the power-out already did (so it never re-shows the office
    // interface behind a jumpscare).
    engine::Ref<office::CCTV> monitorRef = monitor;
    rc.onTVOpen.add([monitorRef] {
        if (monitorRef) monitorRef->Open();
    });
    rc.onTVClose.add([monitorRef] {
        if (monitorRef && monitorRef->tv_bool) monitorRef->Close();
    });

    struct DoorSpec {
        const char* animated;
        const char* button;
        int index;
        float x;
    };
    const std::array<DoorSpec, 4> doors{{{"LeftDoor", "LeftDoorButton", 0, -1.4f},
                                         {"RightDoor", "RightDoorButton", 1, 1.4f},
                                         {"LeftLight", "LeftLightButton", 2, -1.3f},
                                         {"RightLight", "RightLightButton", 3, 1.3f}}};
    for (const DoorSpec& d : doors) {
        Object& animated = scene.createObject(d.animated, &room);
        animated.transform().setLocalPosition({d.x, d.index < 2 ? 1.f : 2.2f, -0.2f});
        const bool isDoor = d.index < 2;
        auto& anim = isDoor ? makeDoorAnimator(animated, "Close", "Open", "Shut")
                            : makeDoorAnimator(animated, "Light", "Off", "On");
        if (isDoor) {
            // Binding: a door that finishes shutting or opening plays a slam or a creak.
            auto& slamSource = animated.addComponent<engine::AudioSource>();
            slamSource.spatialBlend = 1.f;
            auto& sounds = animated.addComponent<office::randSoundPlay>();
            sounds.aud = slamSource;
            sounds.clips = {engine::clips::doorSlam, engine::clips::doorCreak};
            engine::Ref<office::randSoundPlay> ref = sounds;
            anim.addEvent("Shut", 1.f, [ref] {
                if (ref) ref->audPlay();
            });
            anim.addEvent("Open", 1.f, [ref] {
                if (ref) ref->audPlay();
            });
        }
        (d.index == 0   ? rc.leftDoor
         : d.index == 1 ? rc.rightDoor
         : d.index == 2 ? rc.leftLight
                        : rc.rightLight) = anim;
        Object& button = scene.createObject(d.button, &room);
        button.transform().setLocalPosition({d.x * 0.9f, 1.2f, 0.f});
        auto& dm = button.addComponent<office::DoorManager>();
        dm.contrl = rc;
        dm.index = d.index;
        dm.aud_error = error;
        auto& grokha = button.addComponent<engine::AudioSource>();
        grokha.clip = engine::clips::growl;
        dm.aud_grokha = grokha;
    }

    // The enemy at the doors and the hunt.
    Object& atLeft = makeHidden(scene, "GromdalAtLeftDoor", &room);
    atLeft.transform().setLocalPosition({-1.6f, 0.f, -0.2f});
    Object& atRight = makeHidden(scene, "GromdalAtRightDoor", &room);
    atRight.transform().setLocalPosition({1.6f, 0.f, -0.2f});
    monitor.gromdalAtDoors = {atLeft, atRight};
    Object& hunt = makeHidden(scene, "HuntScream", &room);
    hunt.addComponent<engine::AudioSource>().clip = engine::clips::heartbeat;
    monitor.screamHunt = hunt;
    // Binding: the hiding control is held on the office interface (under the desk).
    auto& hide = makeImage(scene, roomCanvas, "HideButton", {{0.5f, 0.f}, {0.f, 200.f}, {360.f, 80.f}},
                           {0.1f, 0.1f, 0.12f, 0.9f});
    hide.addComponent<office::HideControl>();
    makeLabel(scene, hide, "HideCaption", {{0.5f, 0.5f}, {0.f, 0.f}, {360.f, 80.f}}, "HIDE", 36.f);

    // The window and Gena.
    Object& window = scene.createObject("Window", &room);
    window.transform().setLocalPosition({0.f, 1.6f, 2.f});
    Object& genaFigure = makeHidden(scene, "Gena", &window);
    genaFigure.addComponent<engine::AudioSource>().clip = engine::clips::breathing;
    auto& gena = window.addComponent<office::GenaEnemy>();
    gena.gena = genaFigure;
    auto& hint = makeLabel(scene, roomCanvas, "GenaHint", {{0.5f, 1.f}, {0.f, -160.f}, {1100.f, 70.f}},
                           "Shine the right light at the window", 40.f, {1.f, 0.85f, 0.6f, 1.f});
    hint.object().setActive(false);
    gena.podskazka = hint.object();

    // Day label and tutorial.
    auto& dayLabel =
        makeLabel(scene, roomCanvas, "DayLabel", {{0.f, 1.f}, {150.f, -140.f}, {300.f, 60.f}}, "1", 40.f);
    monitor.txt_day = dayLabel;
    // The tutorial is a canvas of its own above the office interface (and below the menu
    // side's), so its panel covers every office control, those added later included, while
    // its button stays on top of the panel: a tap or its key closes what it opened. It sits
    // under the room interface, so it goes with it (the monitor, a death).
    Object& tutorLayer = scene.createObject("TutorLayer", &roomCanvas);
    tutorLayer.addComponent<engine::Canvas>().sortingOrder = 3;
    tutorLayer.addComponent<engine::RectTransform>().stretch();
    Object& tutorPanel = makePanel(scene, tutorLayer, "TutorPanel", {0.f, 0.f, 0.f, 0.85f});
    makeLabel(scene, tutorPanel, "TutorText", {{0.5f, 0.5f}, {0.f, 0.f}, {1100.f, 400.f}},
              "Watch the cameras. Feed him. Wind the music box. Hide when he comes.", 40.f);
    tutorPanel.setActive(false);
    auto& tutor =
        makeButton(scene, tutorLayer, "TutorButton", {{1.f, 0.f}, {-140.f, 60.f}, {200.f, 70.f}}, "?");
    bind(tutor, [p = engine::Ref<Object>(tutorPanel), c = engine::Ref<Object>(tutor.object())] {
        if (!p) return;
        p->setActive(!p->activeSelf());
        // "?" opens the tutorial, a cross closes it.
        if (Object* caption = c ? c->findChild("TutorButtonCaption") : nullptr)
            if (auto* text = caption->getComponent<engine::Text>())
                text->text = p->activeSelf() ? "\u00d7" : "?";
    });
    monitor.tutorButton = tutor.object();
    monitor.telehp_aud = telephoneVoice;
    monitor.telephoneSound.assign(5, engine::clips::phoneMessage);
    monitor.roomCamera = eye;
    monitor.audListener = officeEars;
    monitor.roomCanvas = roomCanvas;

    // Jumpscares: 0..2 the roaming enemy's, 4 Gena's; 3 is never shown.
    Object& scareCanvas = makeCanvas(scene, "JumpscareCanvas", 20);
    for (int i = 0; i < 5; ++i) {
        Object& j = makePanel(scene, scareCanvas, "Jumpscare" + std::to_string(i), {0.05f, 0.f, 0.f, 1.f});
        auto& s = j.addComponent<engine::AudioSource>();
        s.clip = i == 4 ? engine::clips::scream : engine::clips::jumpscare;
        s.playOnAwake = true;
        j.setActive(false);
        deathSequence.screamers.emplace_back(j);
    }
    deathSequence.roomCanvas = roomCanvas;
    deathSequence.totalCanvas = total;
    deathSequence.death_UI = death;
    deathSequence.cameras_Room = {officeCamera};
    deathSequence.telephone = telephone;
    deathSequence.tv_controller = monitor;

    b.game = &game;
    b.room = &room;
    b.officeCamera = &officeCamera;
    b.total = &total;
    b.roomCanvas = &roomCanvas;
    b.telephone = &telephone;
    b.clock = &clock;
    b.monitor = &monitor;
    b.controls = &rc;
    b.death = &deathSequence;
    buildMonitor(scene, b, tuning);
    buildKitchen(scene, b);
    // Binding: the pie button opens the shaping table (its interface, hidden when a batch
    // goes into the stove) and starts a batch; the wood button opens the chopping view
    // (hidden by the kitchen when chopping ends) and starts chopping.
    engine::Ref<office::Pirozhok> kitchen = *b.kitchen;
    engine::Ref<Object> shapingUI = b.kitchen->lepkaUI, choppingView = b.kitchen->cameraRubka;
    bind(pirogButton, [kitchen, shapingUI] {
        if (!kitchen) return;
        if (shapingUI) shapingUI->setActive(true);
        kitchen->startLepka();
    });
    bind(rubkaButton, [kitchen, choppingView] {
        if (!kitchen) return;
        if (choppingView) choppingView->setActive(true);
        kitchen->startRubka();
    });
}

}  // namespace scenes
