// The office scene's house cameras, monitor interface and music box.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/random_animation.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;
using Param = engine::AnimatorParameterType;

namespace {

// The enemy's figure at one camera: one of four walks, chosen at start.
Object& makeFigure(Scene& scene, Object& cam, const std::string& name) {
    Object& figure = scene.createObject(name, &cam);
    auto& anim = figure.addComponent<engine::Animator>();
    anim.addState("Stand", 0.f);
    for (int w = 1; w <= 4; ++w) {
        const std::string walk = "walk" + std::to_string(w);
        anim.addParameter(walk, Param::Bool);
        anim.addState("Walk" + std::to_string(w), 1.2f, true);
        anim.addTransition({.from = "Stand", .to = "Walk" + std::to_string(w), .conditions = {{walk}}});
    }
    anim.setDefaultState("Stand");
    figure.addComponent<office::randomAnimation>().animatorGromdal = anim;
    figure.setActive(false);
    return figure;
}

}  // namespace

void TapsOnlyWhileSeen::update() {
    if (group) group->blocksRaycasts = group->alpha > 0.f;
}

void WindsTheMusicBox::onPointerDown(const engine::PointerEvent&) {
    if (box) box->press();
}

void WindsTheMusicBox::onPointerUp(const engine::PointerEvent&) {
    if (box) box->release();
}

void buildMonitor(Scene& scene, Built& b, const SceneTuning& tuning) {
    office::CCTV& monitor = *b.monitor;
    auto& monitorSounds = monitor.object().addComponent<engine::AudioSource>();
    monitorSounds.volume = 0.5f;
    monitor.audioSource = monitorSounds;
    monitor.openClip = engine::clips::tvStatic;
    monitor.closeClip = engine::clips::powerDown;
    monitor.toggleClip = engine::clips::cameraSwitch;
    monitor.idleDoorFrequency.minimum = tuning.idleDoorMinimum;

    // The house: camera i stands i rooms from the start, the last one by the office.
    Object& house = scene.createObject("House");
    for (int i = 0; i < kOfficeCameras; ++i) {
        const std::string name = "Cam" + std::to_string(i);
        Object& cam = scene.createObject(name, &house);
        cam.transform().setLocalPosition(
            {static_cast<float>(i % 3) * 8.f, 2.4f, 10.f + static_cast<float>(i / 3) * 8.f});
        auto& view = cam.addComponent<office::CameraView>();
        auto& lens = cam.addComponent<engine::Camera>();
        lens.targetTexture = kCctvTarget;
        lens.setEnabled(false);
        auto& ears = cam.addComponent<engine::AudioListener>();
        ears.setEnabled(false);
        auto& sounds = cam.addComponent<engine::AudioSource>();
        view.camera = lens;
        view.audList = ears;
        view.audS = sounds;
        view.clips = {engine::clips::stepWood, engine::clips::breathing, engine::clips::doorCreak,
                      engine::clips::wind,     engine::clips::growl,     engine::clips::heartbeat};
        view.gromdalObject = makeFigure(scene, cam, name + "Gromdal");
        for (int s = 0; s < 2; ++s) {
            Object& spot = scene.createObject(name + "Spot" + std::to_string(s), &cam);
            spot.transform().setLocalPosition({s == 0 ? -1.2f : 1.5f, -2.4f, 3.f + static_cast<float>(s)});
            spot.transform().setLocalEulerAngles({0.f, s == 0 ? 160.f : 200.f, 0.f});
            view.enemyTransforms.emplace_back(spot);
        }
        monitor.cameras.emplace_back(view);
    }

    // The monitor interface, shown while the monitor is up.
    Object& gameCanvas = makePanel(scene, *b.total, "MonitorCanvas", {0.f, 0.f, 0.f, 0.35f});
    b.gameCanvas = &gameCanvas;
    monitor.gameCanvas = gameCanvas;
    // The camera buttons in one row along the bottom edge, the close button at its right
    // end: the picture above them (the room, and him in it) stays clear.
    for (int i = 0; i < kOfficeCameras; ++i) {
        const std::string name = "CamButton" + std::to_string(i);
        auto& button = makeButton(scene, gameCanvas, name,
                                  {{0.f, 0.f},
                                   {kCamRowLeft + static_cast<float>(i) * kCamStride, kCamRowY},
                                   {kCamButtonWidth, kCamButtonHeight}},
                                  "CAM " + std::to_string(i));
        captionSize(button, 34.f);
        // The room's name plate under the camera's name on the monitor; the look shows the
        // watched camera's one.
        auto& plate = makeLabel(scene, gameCanvas, "CamRoomName" + std::to_string(i),
                                {.anchor = {0.f, 1.f}, .position = {300.f, -535.f}, .size = {420.f, 50.f}},
                                "", 34.f, {0.9f, 0.85f, 0.6f, 1.f});
        plate.align = engine::TextAlign::Left;
        plate.object().setActive(false);
        auto& marker = button.object().addComponent<engine::Animator>();
        marker.addParameter("cam", Param::Bool);
        marker.addState("Off", 0.f);
        marker.addState("On", 0.f);
        marker.setDefaultState("Off");
        marker.addTransition({.from = "Off", .to = "On", .conditions = {{"cam"}}});
        marker.addTransition(
            {.from = "On", .to = "Off", .conditions = {{"cam", engine::AnimatorCondition::Mode::IfNot}}});
        monitor.buttons.emplace_back(marker);
        engine::Ref<office::CCTV> ref = monitor;
        bind(button, [ref, i] {
            if (ref) ref->ToggleCamera(i);
        });
    }
    // Binding: the close button plays the TV's close animation, whose end puts the monitor down.
    auto& close = makeButton(
        scene, gameCanvas, "CloseTVButton",
        {.anchor = {1.f, 0.f}, .position = {-150.f, kCamRowY}, .size = {240.f, kCamButtonHeight}}, "CLOSE");
    captionSize(close, 40.f);
    bind(close, on(*b.controls, &office::RoomControls::OnCloseTVClick));

    // The music box on camera 8 and its panel on the monitor.
    Object& box = scene.createObject("MusicBox", &monitor.cameras[office::CCTV::kMusicBoxCamera]->object());
    box.transform().setLocalPosition({0.f, -1.6f, 3.f});
    auto& tune = box.addComponent<engine::AudioSource>();
    tune.clip = engine::clips::musicBox;
    tune.spatialBlend = 1.f;
    // The panel lives beside the monitor interface, not under it: its timer runs all
    // night, and the panel's opacity (not its object) says whether it is shown.
    Object& panel = makePanel(scene, *b.total, "MusicBoxPanel");
    auto& panelGroup = panel.addComponent<engine::CanvasGroup>();
    panelGroup.alpha = 0.f;
    panelGroup.blocksRaycasts = false;
    // Unseen, the panel lets taps through to the office controls under its place.
    panel.addComponent<TapsOnlyWhileSeen>().group = panelGroup;
    monitor.shkatulka_timer = panelGroup;
    Object& timerObject = makeImage(scene, panel, "MusicBoxTimer",
                                    {.anchor = {0.f, 0.f}, .position = {260.f, 375.f}, .size = {300.f, 40.f}},
                                    {0.9f, 0.8f, 0.3f, 1.f});
    // The bar's caption above it: what runs down.
    makeLabel(scene, panel, "MusicBoxTimerCaption",
              {.anchor = {0.f, 0.f}, .position = {260.f, 420.f}, .size = {300.f, 40.f}}, "Music box", 30.f);
    auto& timerImage = *timerObject.getComponent<engine::Image>();
    timerImage.fillMethod = engine::FillMethod::Horizontal;
    timerImage.setFillAmount(1.f);
    Object& windButton = makeImage(scene, panel, "MusicBoxButton",
                                   {.anchor = {0.f, 0.f}, .position = {260.f, 273.f}, .size = {300.f, 144.f}},
                                   {0.3f, 0.25f, 0.2f, 0.95f});
    makeLabel(scene, windButton, "MusicBoxCaption",
              {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {300.f, 144.f}}, "WIND", 44.f);
    auto& musicBox = box.addComponent<office::TimerShkatulka>();
    windButton.addComponent<WindsTheMusicBox>().box = musicBox;
    musicBox.aud = tune;
    musicBox.clips = {engine::clips::musicBox};
    musicBox.canv = panelGroup;
    musicBox.timerImage = timerImage;
    musicBox.reload_speed_Stamina = tuning.windPerTick;
    // At the top between the power and the clock: clear of the TV, the window and the
    // monitor's picture.
    auto& warning = makeLabel(scene, *b.total, "MusicBoxWarning",
                              {.anchor = {0.5f, 1.f}, .position = {0.f, -50.f}, .size = {900.f, 56.f}},
                              "The music box is winding down", 38.f, {1.f, 0.5f, 0.3f, 1.f});
    warning.object().setActive(false);
    musicBox.pods = warning.object();
    b.musicBox = &musicBox;
    gameCanvas.setActive(false);

    // Binding: the static noise covers the whole play interface, over the monitor and the
    // music-box panel; it is not under the monitor interface, which is still down while
    // the noise of an opening shows.
    Object& noise = makePanel(scene, *b.total, "Noise", {0.5f, 0.5f, 0.5f, 0.9f});
    auto& hiss = noise.addComponent<engine::AudioSource>();
    hiss.clip = engine::clips::tvStatic;
    hiss.volume = 0.4f;
    noise.setActive(false);
    monitor.noiseObject = noise;
}

}  // namespace scenes::office_parts
