// The rooms night (build index meta::scene::roomsNight, which the menu's rooms button
// opens through the roomsNightScene setting). The builder is the night's editor: it
// lays out the eight rooms and the door challenge's room from rooms_layout.h, creates
// the player, the HUD, the touch controls and the end screens, wires every reference
// and binds every callback list; the binding choices are written at the head of
// rooms_scene.cpp.
//
// Named objects, for the look, tools and tests:
//   "Rooms" (RoomTeleportSequence) > "Room1".."Room8", each with "RoomNSpawn" and
//     "RoomNExit" (RoomTeleportTrigger; room 8: "Room8Finish", RoomFinishTrigger)
//   "Player" (tag Player: Controller, Rigidbody, capsule, "StepsAudio") > "PlayerCamera"
//   "DoorRoom" (the static mini-game room, hidden until the challenge) > "DoorRoomCamera",
//     "Door" (animator, bool "Close"), "Guard" (GuardDoorPatrol, animator "IsRunning"),
//     "GuardWaypointA", "GuardWaypointB", "GuardStandPoint", "Pie", "PieAtZero", "PieAtFull"
//   "NightSystems" (NightGameManager, FinalRoomDoorChallenge, InitDeal, pause_menu)
//   "Cutscene" (shown after the attack; ends the night as won)
//   "FadeCanvas" > "BlackScreen" (RoomTransitionFade)
//   "HudCanvas" > "GameplayUI" ("Joystick", "LookField", "JumpButton"), "ClockLabel",
//     "RoomCaption", "RoomNumberLabel", "EnergyCaption", "EnergyLabel", "EnergyBar" > "EnergyFill",
//     "PauseButton"
//   "DoorCanvas" (under the HUD) > "TappingUI" (a tap anywhere; "TapButton", "ProgressBar" >
//     "ProgressFill"), "AttackButton"
//   "ScreensCanvas" > "LoseScreen", "WinScreen" (each with a "...MenuButton"), "PausePanel"
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

struct RoomsSceneOptions {
    float nightDuration = 360.f;  // scaled seconds from 12 to 6
    float cutsceneSeconds = 3.f;  // from the attack to the win screen
};

void buildRoomsScene(engine::Scene& scene, const RoomsSceneOptions& options);
// The shipped night, with the default options.
void buildRoomsNight(engine::Scene& scene);

}  // namespace scenes
