// The village's interface: the play UI (clock, energy, hits, hint, attack and pause
// buttons), Gena's notification, the raid's tap UI and cutscene panels, the end screens
// and the pause panel. Laid out in 1920x1080 reference units.
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls_group.h"
#include "scenes/shared/localized_ui.h"
#include "scenes/shared/touch_controls.h"
#include "scenes/village/village_scene_parts.h"

namespace scenes::village_parts {

using engine::Object;

namespace {

// Backs the hint line: at 0.82 alpha the village still shows faintly through it.
constexpr glm::vec4 kShade{0.02f, 0.02f, 0.04f, 0.82f};

// Dereferences the lookup without a check, so the object must already carry an Image, as the ones
// from makeImage here do.
engine::Image& image(Object& o) {
    return *o.getComponent<engine::Image>();
}

// A full-screen panel with one centred line: the raid's cutscenes.
Object& cutscenePanel(engine::Scene& scene, Object& canvas, const char* name, const char* key,
                      glm::vec4 tint) {
    // Starts hidden; HouseRaidChallenge is handed the panel and decides when it shows.
    Object& panel = makeHiddenPanel(scene, canvas, name, tint);
    // The line is a child of the panel, so it shows and hides with it. "EmptyHouseCutscene" gives
    // a label named "EmptyHouseCutsceneText".
    makeLocalizedLabel(scene, panel, std::string(name) + "Text",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {1500.f, 160.f}}, key, 72.f,
                       palette::text);
    return panel;
}

// "<prefix>Screen" with "<prefix>Title" and "<prefix>MenuButton".
Object& endScreen(engine::Scene& scene, Object& canvas, const std::string& prefix, const char* titleKey,
                  glm::vec4 tint, engine::Button*& menuButton) {
    // The prefix builds the names other code finds these objects by: "Win" gives "WinScreen",
    // "WinTitle" and "WinMenuButton".
    Object& panel = makeHiddenPanel(scene, canvas, prefix + "Screen", tint);
    makeLocalizedLabel(scene, panel, prefix + "Title",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 180.f}, .size = {1600.f, 240.f}}, titleKey,
                       96.f, palette::title);
    // Handed back through the reference because the return value is the panel. The click is bound
    // later, in bindEndOfNight.
    menuButton = &makeLocalizedButton(
        scene, panel, prefix + "MenuButton",
        {.anchor = {0.5f, 0.5f}, .position = {0.f, -90.f}, .size = {460.f, 140.f}}, "village_to_menu");
    return panel;
}

}  // namespace

// Creates the objects and collects pointers to them, but binds no clicks: buildVillageScene and
// its bind helpers do that from the returned struct. A field left unset here stays null, and those
// helpers dereference the buttons unchecked. Within a parent, creation order matters, as later
// siblings lie over earlier ones.
Interface buildInterface(engine::Scene& scene) {
    Interface ui;
    // buildVillageScene looks this canvas up by name to build the sounds; under another name that
    // step is skipped without an error.
    Object& canvas = makeCanvas(scene, "VillageCanvas", 1);
    // Hidden as a whole during a raid, on the toilet and at the end of the night, so whatever must
    // vanish then belongs under it.
    Object& play = makePanel(scene, canvas, "GameplayUI");
    ui.gameplayUI = &play;
    // "12 AM" is a starting text; the label becomes VillageNightManager's clockText.
    ui.clock =
        &makeLabel(scene, play, "ClockLabel",
                   {.anchor = {0.5f, 1.f}, .position = {0.f, -60.f}, .size = {320.f, 80.f}}, "12 AM", 60.f);

    auto& energyCaption = makeLocalizedLabel(
        scene, play, "EnergyCaption",
        {.anchor = {0.f, 1.f}, .position = {150.f, -50.f}, .size = {240.f, 50.f}}, "village_energy", 34.f);
    energyCaption.align = engine::TextAlign::Left;
    // Positions are rect centres: 230 - 200 puts the bar's left edge at 30, under the caption's
    // (150 - 120). Its right edge is at 430, and the percent label starts at 440.
    Object& bar = makeImage(scene, play, "EnergyBar",
                            {.anchor = {0.f, 1.f}, .position = {230.f, -100.f}, .size = {400.f, 34.f}},
                            {0.08f, 0.08f, 0.1f, 0.9f});
    // Centred and 8 units smaller each way, which leaves a 4-unit rim of the bar around the fill.
    Object& fill = makeImage(scene, bar, "EnergyFill", {.anchor = {0.5f, 0.5f}, .size = {392.f, 26.f}},
                             {0.95f, 0.78f, 0.2f, 1.f});
    image(fill).fillMethod = engine::FillMethod::Horizontal;
    image(bar).raycastTarget = image(fill).raycastTarget = false;
    ui.energyFill = &image(fill);
    ui.energyPercent =
        &makeLabel(scene, play, "EnergyPercent",
                   {.anchor = {0.f, 1.f}, .position = {500.f, -100.f}, .size = {120.f, 50.f}}, "100%", 36.f);
    ui.energyPercent->align = engine::TextAlign::Left;

    auto& hitCaption = makeLocalizedLabel(
        scene, play, "HitCaption", {.anchor = {1.f, 1.f}, .position = {-260.f, -60.f}, .size = {240.f, 56.f}},
        "village_hits", 36.f);
    hitCaption.align = engine::TextAlign::Right;
    // Left-aligned against the right-aligned caption, so the two read as one line: the caption
    // ends 140 units from the right edge and the counter starts at 130.
    ui.hitCounter = &makeLabel(scene, play, "HitCounter",
                               {.anchor = {1.f, 1.f}, .position = {-70.f, -60.f}, .size = {120.f, 56.f}},
                               "0/3", 44.f, palette::title);
    ui.hitCounter->align = engine::TextAlign::Left;

    // The backdrop and its text go to GenaWindowEvent separately, so it can hide the strip as well
    // as change the words.
    ui.hintRoot =
        &makeImage(scene, play, "HintRoot",
                   {.anchor = {0.5f, 1.f}, .position = {0.f, -170.f}, .size = {1100.f, 76.f}}, kShade);
    image(*ui.hintRoot).raycastTarget = false;
    ui.hintText = &makeLabel(scene, *ui.hintRoot, "HintText",
                             {.anchor = {0.5f, 0.5f}, .size = {1080.f, 70.f}}, "", 44.f);
    // The hero hides these while he is down or vomiting (his heroUI); the attack zone
    // shows and hides the button inside.
    ui.heroControls = &makePanel(scene, play, "HeroControls");
    // The thumbs' controls, shown while played by touch: the turn field first, under
    // everything, then the stick for the left thumb, jump and attack for the right.
    Object& touch = makePanel(scene, *ui.heroControls, "TouchControls");
    touch.addComponent<engine::TouchControlsGroup>();
    // Anchors from 0.5 to 1 cover the right half of the view, x 960 to 1920 at reference width.
    // Jump and attack lie inside it, so they must come after it to get their own touches; the
    // stick is outside.
    ui.turnField = &makeDragArea(scene, touch, "TurnField", {0.5f, 0.f}, {1.f, 1.f});
    ui.joystick = &makeJoystick(scene, touch, "Joystick",
                                {.anchor = {0.f, 0.f}, .position = {260.f, 260.f}, .size = {300.f, 300.f}});
    // This and the attack button below get a ButtonHold in bindTouchControls, since they act while
    // held and not on a click.
    ui.jumpButton = &makeThumbButton(
        scene, touch, "JumpButton",
        {.anchor = {1.f, 0.f}, .position = {-480.f, 160.f}, .size = {220.f, 170.f}}, "village_jump", 46.f);
    ui.heroAttackButton = &makeThumbButton(
        scene, touch, "HeroAttackButton",
        {.anchor = {1.f, 0.f}, .position = {-200.f, 200.f}, .size = {250.f, 250.f}}, "village_hit", 70.f);
    // A child of HeroControls and not of TouchControls, so it does not depend on touch play. It
    // spans 385 to 535 in height, clear of the hero's attack button, which ends at 325.
    ui.attackButton =
        &makeLocalizedButton(scene, *ui.heroControls, "AttackButton",
                             {.anchor = {1.f, 0.f}, .position = {-200.f, 460.f}, .size = {300.f, 150.f}},
                             "village_attack", {0.55f, 0.08f, 0.06f, 0.95f});
    ui.pauseButton =
        &makeButton(scene, play, "PauseButton",
                    {.anchor = {1.f, 1.f}, .position = {-90.f, -190.f}, .size = {140.f, 140.f}}, "||");

    // Parented to the canvas, so hiding the play UI does not hide it. Its top is 225 units down
    // and the hint's bottom 208, so both can show at once.
    ui.notification = &makeImage(scene, canvas, "NotificationPanel",
                                 {.anchor = {0.5f, 1.f}, .position = {0.f, -270.f}, .size = {760.f, 90.f}},
                                 {0.35f, 0.02f, 0.02f, 0.85f});
    // The panel reaches into the right half, over the turn field; as a raycast target it would
    // stop drags that begin on it.
    image(*ui.notification).raycastTarget = false;
    ui.notificationText = &makeLabel(scene, *ui.notification, "NotificationText",
                                     {.anchor = {0.5f, 0.5f}, .size = {740.f, 80.f}}, "", 48.f);

    // A canvas of its own, because the raid hides GameplayUI while these stay in use.
    Object& raid = makeCanvas(scene, "RaidCanvas", 2);
    ui.tapInput = &makePanel(scene, raid, "TapInputUI");
    // A finger landing anywhere on the raid's view taps, as one on the tap button does.
    Object& anywhere = makePanel(scene, *ui.tapInput, "TapArea");
    // Zero alpha draws nothing, yet the Image still gives the button a surface for fingers to hit.
    // It must stay a raycast target, unlike the bars.
    anywhere.addComponent<engine::Image>().color = glm::vec4(0.f);
    // Made before TapButton and RaidPauseButton, which therefore lie over it: a press on pause
    // does not also count as a tap.
    ui.tapArea = &anywhere.addComponent<engine::Button>();
    ui.tapButton =
        &makeLocalizedButton(scene, *ui.tapInput, "TapButton",
                             {.anchor = {0.5f, 0.f}, .position = {0.f, 230.f}, .size = {520.f, 200.f}},
                             "village_tap", {0.5f, 0.3f, 0.08f, 0.9f});
    // The tap counts as the finger lands, not as it lifts. Both need the flag, or taps would
    // register differently depending on where they land.
    ui.tapArea->clickOnPress = ui.tapButton->clickOnPress = true;
    // The play view's pause button is hidden with the play view: the raid has its own.
    ui.raidPauseButton =
        &makeButton(scene, *ui.tapInput, "RaidPauseButton",
                    {.anchor = {1.f, 1.f}, .position = {-90.f, -190.f}, .size = {140.f, 140.f}}, "||");
    // A sibling of TapInputUI, not a child: the raid receives the two as separate objects and can
    // show one without the other.
    ui.tapBar = &makeImage(scene, raid, "TapProgressBar",
                           {.anchor = {0.5f, 1.f}, .position = {0.f, -90.f}, .size = {900.f, 50.f}},
                           {0.08f, 0.08f, 0.1f, 0.9f});
    Object& tapFill = makeImage(scene, *ui.tapBar, "TapProgressFill",
                                {.anchor = {0.5f, 0.5f}, .size = {890.f, 40.f}}, {0.85f, 0.45f, 0.12f, 1.f});
    image(tapFill).fillMethod = engine::FillMethod::Horizontal;
    image(*ui.tapBar).raycastTarget = image(tapFill).raycastTarget = false;
    ui.tapFill = &image(tapFill);
    // The cutscene panels follow the tap UI and have alpha 1, so a shown one covers the room, the
    // bar and the buttons.
    ui.emptyCutscene =
        &cutscenePanel(scene, raid, "EmptyHouseCutscene", "village_empty_house", {0.04f, 0.04f, 0.07f, 1.f});
    ui.escapeCutscene = &cutscenePanel(scene, raid, "GuardEscapeCutscene", "village_guard_escaped",
                                       {0.06f, 0.03f, 0.02f, 1.f});
    ui.caughtCutscene = &cutscenePanel(scene, raid, "GuardCaughtCutscene", "village_guard_caught",
                                       {0.03f, 0.07f, 0.03f, 1.f});

    // Order 4, above the play UI's 1 and the raid's 2: a raid still open when the night ends stays
    // beneath the end screen.
    Object& screens = makeCanvas(scene, "ScreensCanvas", 4);
    ui.winScreen =
        &endScreen(scene, screens, "Win", "village_win", {0.02f, 0.06f, 0.03f, 0.92f}, ui.winMenuButton);
    ui.loseScreen =
        &endScreen(scene, screens, "Lose", "village_lose", {0.1f, 0.01f, 0.01f, 0.92f}, ui.loseMenuButton);
    // Becomes pause_menu's pause_ui in bindPause. Being last on the canvas, it lies over both end
    // screens.
    ui.pausePanel = &makeHiddenPanel(scene, screens, "PausePanel", {0.f, 0.f, 0.f, 0.8f});
    makeLocalizedLabel(scene, *ui.pausePanel, "PauseTitle",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 250.f}, .size = {900.f, 130.f}},
                       "pause_title", 96.f, palette::title);
    ui.pauseResume = &makeLocalizedButton(
        scene, *ui.pausePanel, "PauseResumeButton",
        {.anchor = {0.5f, 0.5f}, .position = {0.f, 85.f}, .size = {440.f, 140.f}}, "pause_resume");
    ui.pauseExit = &makeLocalizedButton(
        scene, *ui.pausePanel, "PauseExitButton",
        {.anchor = {0.5f, 0.5f}, .position = {0.f, -85.f}, .size = {440.f, 140.f}}, "pause_exit");
    return ui;
}

}  // namespace scenes::village_parts
