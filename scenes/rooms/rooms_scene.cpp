// The rooms night's builder.
//
// Binding choices (what an editor would have wired):
// - RoomTeleportSequence: the eight spawn points in order, the fade, cooldown 0.2 s,
//   copyDestinationRotation on (every spawn point faces +Z, as the player starts). Its
//   onRoomChanged is left empty: the night manager shows the room through RoomChanged.
// - Every exit trigger is one-use and names the sequence; the finish trigger in room 8
//   finds the challenge; its onMiniGameOpened is left empty (the challenge does it all).
// - NightGameManager: the clock (12 AM ... 6 AM, or 12 ночи ... 6 утра: hour 0 is set,
//   the component's own default reads 12 PM), room and energy labels, the energy bar,
//   the lose screen; onSixAM ends the night as lost (NightEnd::ShowLose: the controls
//   and the pause button go, the lose screen stays, time holds at 0). The 3 AM
//   interstitial goes through InitDeal on "NightSystems".
// - FinalRoomDoorChallenge: the player's object as playerControllerObject (hidden with
//   its camera during the mini-game), "GameplayUI" as the controls to hide, "DoorRoom"
//   as the static room with its own camera; the tap button and the tapping panel
//   around it (a tap anywhere beside the button) call RegisterTap as each finger lands,
//   so every finger that lands is a tap, as the challenge's full-screen input would count
//   them (left off: the panel does it, and F presses the button; in a window Space does
//   too), the attack button PressAttackButton (E presses it);
//   returns go to rooms 1..7.
//   The first tap plays "ui_click"; the slam plays "door_slam" (DoorSlamSound).
// - "Cutscene" is the object the challenge shows after the attack: RoomsCutscene waits
//   cutsceneSeconds and ends the night as won (the win screen, time at 0).
// - The end screens' buttons set the time scale back to 1 and load the main menu; E
//   presses the one shown (Eskip). The end switches the pause menu off, so no pause (nor
//   the window's focus pause) can resume the time after it.
// - Controller: the on-screen joystick and the look field; the jump button calls
//   OnJumpButtonDown. Stone and wood layers are walkable, wood sounds as wood.
#include "scenes/rooms/rooms_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "localization/localization.h"
#include "localization/pause_menu.h"
#include "rooms_night/guard_door_patrol.h"
#include "scenes/rooms/night_end.h"
#include "scenes/rooms/rooms_scene_parts.h"
#include "scenes/rooms/rooms_sounds.h"
#include "scenes/shared/night_clock_texts.h"

namespace scenes {

using engine::Object;

void buildRoomsScene(engine::Scene& scene, const RoomsSceneOptions& options) {
    using namespace rooms_parts;
    // First: the labels' localizations look the text table up as they wake.
    localization::Localization::ensure(scene);
    rooms::RoomTeleportSequence& sequence = buildRooms(scene);
    first_person::Controller& player = buildPlayer(scene);
    const DoorRoom doorRoom = buildDoorRoom(scene);
    rooms::RoomTransitionFade& fade = buildFade(scene);
    sequence.transitionFade = &fade;
    const Hud hud = buildHud(scene, player);

    NightClockTexts& clockTexts = addNightClockTexts(scene);  // wakes before the clock
    Object& systems = scene.createObject("NightSystems");
    auto& night = systems.addComponent<rooms::NightGameManager>();
    night.teleportSequence = &sequence;
    night.nightDuration = options.nightDuration;
    night.roomNumberText = hud.roomNumber;
    night.clockText = hud.clock;
    clockTexts.bind(night);
    night.energyPercentText = hud.energyPercent;
    night.energyFillImage = hud.energyFill;
    night.sixAMLoseScreen = hud.loseScreen;

    auto& tapSound = systems.addComponent<engine::AudioSource>();
    auto& challenge = systems.addComponent<rooms::FinalRoomDoorChallenge>();
    challenge.nightGameManager = &night;
    challenge.teleportSequence = &sequence;
    challenge.transitionFade = &fade;
    challenge.playerControllerObject = &player.object();
    challenge.gameplayUIObject = hud.gameplayUI;
    challenge.staticMiniGameObject = doorRoom.root;
    challenge.doorAnimator = doorRoom.door->getComponent<engine::Animator>();
    challenge.guardPatrol = doorRoom.guard->getComponent<rooms::GuardDoorPatrol>();
    challenge.tappingUI = hud.tappingUI;
    challenge.tappingProgressBarObject = hud.progressBar;
    challenge.tappingProgressFill = hud.progressFill;
    challenge.pieObject = scene.findByName("Pie");
    challenge.piePositionAtZero = scene.findByName("PieAtZero");
    challenge.piePositionAtFull = scene.findByName("PieAtFull");
    challenge.audioSource = &tapSound;
    challenge.firstTapSound = engine::clips::uiClick;
    challenge.enterButtonObject = &hud.attackButton->object();
    const engine::Ref<rooms::FinalRoomDoorChallenge> c(&challenge);
    // Under the pause panel (or an advertisement) the time stands still, and the door
    // with it: a key that presses the covered buttons then does nothing.
    const auto running = [c] { return c && c->scene().time().timeScale() > 0.f; };
    for (engine::Button* tap : {hud.tapButton, hud.tapArea}) {
        tap->clickOnPress = true;
        tap->onClick.add([c, running] {
            if (running()) c->RegisterTap();
        });
    }
    hud.attackButton->onClick.add([c, running] {
        if (running()) c->PressAttackButton();
    });
    auto& slam = doorRoom.door->addComponent<DoorSlamSound>();
    slam.challenge = &challenge;
    slam.source = &doorRoom.door->addComponent<engine::AudioSource>();

    auto& end = systems.addComponent<NightEnd>();
    end.winScreen = hud.winScreen;
    end.loseScreen = hud.loseScreen;
    end.gameplayUI = hud.gameplayUI;
    const engine::Ref<NightEnd> e(&end);
    night.onSixAM.add([e] {
        if (e) e->ShowLose();
    });
    for (engine::Button* b : {hud.loseMenuButton, hud.winMenuButton})
        b->onClick.add([e] {
            if (e) e->BackToMenu();
        });

    Object& cutscene = scene.createObject("Cutscene");
    auto& film = cutscene.addComponent<RoomsCutscene>();
    film.nightEnd = &end;
    film.cutsceneSeconds = options.cutsceneSeconds;
    challenge.cutsceneGameObject = &cutscene;

    Object* hudCanvas = scene.findByName("HudCanvas");
    buildRoomsSounds(scene, sequence, player, *hudCanvas);
    addRoomsMeta(scene, systems, *hudCanvas);
    end.pauseButton = scene.findByName("PauseButton");
    end.pauseMenu = systems.getComponent<localization::pause_menu>();
}

void buildRoomsNight(engine::Scene& scene) {
    buildRoomsScene(scene, {});
}

}  // namespace scenes
