// The rooms night's screen: the fade's black panel, the HUD (clock, room number and
// energy, each number behind its caption), the touch controls (joystick bottom left,
// the look field over the right of the screen, the jump button), the door challenge's
// tap button, progress bar and attack button, the end screens and the pause. Laid out
// in 1920x1080 reference units for 16:9.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls_group.h"
#include "first_person/key_buttons.h"
#include "first_person/touch_field.h"
#include "localization/fps_cap.h"
#include "localization/pause_menu.h"
#include "localization/quality_sett.h"
#include "meta/init_deal.h"
#include "scenes/rooms/rooms_scene_parts.h"
#include "scenes/shared/control_keys.h"
#include "scenes/shared/localized_ui.h"
#include "scenes/shared/touch_controls.h"

namespace scenes::rooms_parts {

using engine::Object;

// Sort order 100 puts the panel over the HUD (1), the door challenge (2) and the end screens (10).
// The canvas group, the sound source and the fade share one object.
rooms::RoomTransitionFade& buildFade(engine::Scene& scene) {
    Object& canvas = makeCanvas(scene, "FadeCanvas", 100);
    Object& black = makePanel(scene, canvas, "BlackScreen", {0.f, 0.f, 0.f, 1.f});
    black.addComponent<engine::CanvasGroup>();
    auto& sound = black.addComponent<engine::AudioSource>();
    sound.volume = 0.8f;
    auto& fade = black.addComponent<rooms::RoomTransitionFade>();
    fade.transitionSound = "door_creak";
    fade.soundVolume = 0.6f;
    return fade;
}

namespace {

// Gives a button a keyboard counterpart: EButton1 when eKey is true, otherwise FButton, which is
// also handed the button. It returns the button it was given, so a call can wrap the creation of
// the button and still have its address stored in the Hud.
engine::Button& keyed(engine::Button& button, bool eKey) {
    if (eKey)
        button.object().addComponent<first_person::EButton1>();
    else
        button.object().addComponent<first_person::FButton>().button = &button;
    return button;
}

Object& endScreen(engine::Scene& scene, Object& canvas, const char* name, const char* titleKey,
                  const char* buttonName, engine::Button*& menuButton) {
    Object& screen = makeHiddenPanel(scene, canvas, name, {0.02f, 0.f, 0.f, 0.9f});
    makeLocalizedLabel(scene, screen, std::string(name) + "Title",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 150.f}, .size = {1500.f, 160.f}}, titleKey,
                       96.f, palette::title);
    menuButton = &makeLocalizedButton(
        scene, screen, buttonName, {.anchor = {0.5f, 0.5f}, .position = {0.f, -90.f}, .size = {460.f, 140.f}},
        "rooms_to_menu");
    // E leaves the end screen, as a tap on its button does.
    menuButton->object().addComponent<first_person::Eskip>();
    return screen;
}

}  // namespace

Hud buildHud(engine::Scene& scene, first_person::Controller& player) {
    Hud hud;
    Object& canvas = makeCanvas(scene, "HudCanvas", 1);
    Object& gameplay = makePanel(scene, canvas, "GameplayUI");
    gameplay.addComponent<engine::TouchControlsGroup>();
    hud.gameplayUI = &gameplay;

    // The look field first, so the joystick and the buttons lie above it.
    Object& look = makeImage(scene, gameplay, "LookField",
                             {.anchor = {1.f, 0.5f}, .position = {-620.f, 0.f}, .size = {1240.f, 1080.f}},
                             {0.f, 0.f, 0.f, 0.f});
    player.touchField = &look.addComponent<first_person::TouchField>();
    auto& joystick = makeJoystick(scene, gameplay, "Joystick",
                                  {.anchor = {0.f, 0.f}, .position = {260.f, 260.f}, .size = {300.f, 300.f}});
    player.joystick = &joystick;
    hud.jumpButton = &makeThumbButton(
        scene, gameplay, "JumpButton",
        {.anchor = {1.f, 0.f}, .position = {-230.f, 190.f}, .size = {300.f, 150.f}}, "rooms_jump", 56.f);
    const engine::Ref<first_person::Controller> controller(&player);
    hud.jumpButton->onClick.add([controller] {
        if (controller) controller->OnJumpButtonDown();
    });

    hud.clock =
        &makeLabel(scene, canvas, "ClockLabel",
                   {.anchor = {0.5f, 1.f}, .position = {0.f, -60.f}, .size = {300.f, 80.f}}, "12 PM", 64.f);
    const CaptionedNumber room = makeCaptionedNumber(scene, canvas, "RoomCaption", "RoomNumberLabel",
                                                     {.anchor = {0.f, 1.f},
                                                      .x = 250.f,
                                                      .y = -60.f,
                                                      .captionWidth = 220.f,
                                                      .numberWidth = 120.f,
                                                      .height = 60.f,
                                                      .captionFont = 40.f,
                                                      .numberFont = 52.f},
                                                     "", "1");
    localize(room.caption, "rooms_room");
    hud.roomNumber = &room.number;
    const CaptionedNumber energy = makeCaptionedNumber(scene, canvas, "EnergyCaption", "EnergyLabel",
                                                       {.anchor = {0.f, 1.f},
                                                        .x = 250.f,
                                                        .y = -130.f,
                                                        .captionWidth = 220.f,
                                                        .numberWidth = 140.f,
                                                        .height = 60.f,
                                                        .captionFont = 40.f,
                                                        .numberFont = 48.f},
                                                       "", "100%");
    localize(energy.caption, "rooms_energy");
    hud.energyPercent = &energy.number;
    Object& bar = makeImage(scene, canvas, "EnergyBar",
                            {.anchor = {0.f, 1.f}, .position = {250.f, -185.f}, .size = {400.f, 22.f}},
                            {0.1f, 0.1f, 0.1f, 0.8f});
    Object& fill = makeImage(scene, bar, "EnergyFill",
                             {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {396.f, 18.f}},
                             {0.95f, 0.8f, 0.2f, 1.f});
    hud.energyFill = fill.getComponent<engine::Image>();
    hud.energyFill->fillMethod = engine::FillMethod::Horizontal;
    // Shown only: a tap on the bar reaches what lies under it (the door's tap area).
    bar.getComponent<engine::Image>()->raycastTarget = hud.energyFill->raycastTarget = false;

    // The door challenge's interface: a big tap button under a progress bar, and the
    // attack button that the full bar shows. The tapping panel takes a tap anywhere on
    // the door's view, as the button does (a finger or a click beside the button is a
    // tap too); what lies above it keeps its own: the attack button, and the HUD's
    // pause button, whose canvas is drawn and hit over this one.
    Object& doorCanvas = makeCanvas(scene, "DoorCanvas", 0);
    Object& tapping = makePanel(scene, doorCanvas, "TappingUI");
    tapping.addComponent<engine::Image>().color = glm::vec4(0.f);
    hud.tapArea = &tapping.addComponent<engine::Button>();
    hud.tappingUI = &tapping;
    // Says to tap, or names the keys to a player at the keyboard.
    makeLocalizedLabel(scene, tapping, "TapHint",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -240.f}, .size = {1400.f, 120.f}},
                       "rooms_tap_hint", 44.f)
        .object()
        .addComponent<TextForDevice>();
    hud.tapButton =
        &keyed(makeLocalizedButton(scene, tapping, "TapButton",
                                   {.anchor = {0.5f, 0.f}, .position = {0.f, 230.f}, .size = {520.f, 200.f}},
                                   "rooms_tap", {0.25f, 0.15f, 0.08f, 0.9f}),
               false);
    Object& progress = makeImage(scene, tapping, "ProgressBar",
                                 {.anchor = {0.5f, 0.f}, .position = {0.f, 400.f}, .size = {820.f, 46.f}},
                                 {0.08f, 0.06f, 0.05f, 0.9f});
    hud.progressBar = &progress;
    hud.progressFill = makeImage(scene, progress, "ProgressFill",
                                 {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {810.f, 36.f}},
                                 {0.9f, 0.55f, 0.15f, 1.f})
                           .getComponent<engine::Image>();
    hud.progressFill->fillMethod = engine::FillMethod::Horizontal;
    hud.progressFill->setFillAmount(0.f);
    hud.attackButton =
        &keyed(makeLocalizedButton(scene, doorCanvas, "AttackButton",
                                   {.anchor = {0.5f, 0.f}, .position = {0.f, 560.f}, .size = {560.f, 220.f}},
                                   "rooms_attack", palette::accent),
               true);

    Object& screens = makeCanvas(scene, "ScreensCanvas", 10);
    hud.loseScreen =
        &endScreen(scene, screens, "LoseScreen", "rooms_lose", "LoseMenuButton", hud.loseMenuButton);
    hud.winScreen = &endScreen(scene, screens, "WinScreen", "rooms_win", "WinMenuButton", hud.winMenuButton);
    return hud;
}

void addRoomsMeta(engine::Scene& scene, Object& systems, Object& hudCanvas) {
    systems.addComponent<meta::InitDeal>();
    auto& pause = systems.addComponent<localization::pause_menu>();
    systems.addComponent<localization::QualitySett>();
    systems.addComponent<localization::FPSCap>();
    auto& pauseButton =
        makeButton(scene, hudCanvas, "PauseButton",
                   {.anchor = {1.f, 1.f}, .position = {-90.f, -90.f}, .size = {140.f, 140.f}}, "||");
    Object* screens = scene.findByName("ScreensCanvas");
    Object& panel =
        makeHiddenPanel(scene, screens ? *screens : hudCanvas, "PausePanel", {0.f, 0.f, 0.f, 0.8f});
    makeLocalizedLabel(scene, panel, "PauseTitle",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 250.f}, .size = {900.f, 130.f}},
                       "pause_title", 96.f, palette::title);
    auto& resume = makeLocalizedButton(
        scene, panel, "PauseResumeButton",
        {.anchor = {0.5f, 0.5f}, .position = {0.f, 85.f}, .size = {440.f, 140.f}}, "pause_resume");
    auto& exit = makeLocalizedButton(
        scene, panel, "PauseExitButton",
        {.anchor = {0.5f, 0.5f}, .position = {0.f, -85.f}, .size = {440.f, 140.f}}, "pause_exit");
    pause.pause_ui = panel;
    const engine::Ref<localization::pause_menu> p(&pause);
    pauseButton.onClick.add([p] {
        if (p) p->pause_button();
    });
    resume.onClick.add([p] {
        if (p) p->resume_button();
    });
    exit.onClick.add([p] {
        if (p) p->exit_button();
    });
}

}  // namespace scenes::rooms_parts
