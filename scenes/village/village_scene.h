// The village night (build index meta::scene::villageNight, the menu's village button).
// The builder is the village's editor: it lays out the village, creates the hero and
// the follow camera, the night's components and its interface, wires every reference,
// binds every callback list and sets the tuning. The binding choices are written at the
// head of village_scene.cpp.
//
// Named objects, for the look, the desktop controls and tests (i counts houses from 0 to
// kVillageHouses - 1):
//   "VillageGround"; "House{i}" (solid body, its front faces the square) >
//     "House{i}Door", "House{i}Window0", "House{i}Window1" (lit), "House{i}Entry" (the
//     raid trigger in front of the door); "GenaAtWindow" under the window of
//     kGenaWindowHouse; "Lamp" > "LampLight"; "GuardShed"; "Path{i}", "Fence{n}",
//     "Tree{n}" (decor: a path's size is its scale, a fence's and a tree's are their
//     colliders); "Well"; "SafeZone0", "SafeZone1" (GenaNoSpawnZone);
//     "GuardHidingPoint", "GuardLampPoint", "LampGuard" (the guard of the window event;
//     his animator on "LampGuardModel"), "GuardAttackZone"; "ReturnPoint0".."ReturnPoint2";
//     "GenaModel" (Gena in the village while present: put beside the hero when she comes)
//   "House{i}Interior" (the mini-game's room of that house, far from the village) >
//     "House{i}RaidCamera", "House{i}Guard" (GuardHousePatrol; animator on
//     "House{i}GuardModel"), "House{i}Waypoint0".."3", "House{i}Basement", "House{i}Pie",
//     "House{i}PieStart", "House{i}PieEnd"
//   "Hero" (ThirdPersonController, tag Player) > "HeroModel"; "Main Camera" (ArcadeCamera)
//   "VillageSystems" (VillageNightManager, GenaWindowEvent, GenaPresenceEvent,
//     HouseRaidChallenge with its first-tap AudioSource); "VillageMeta" (InitDeal, SkinsChek,
//     pause_menu, quality and frame cap)
//   "VillageCanvas" > "GameplayUI" > "ClockLabel", "EnergyCaption", "EnergyBar" >
//     "EnergyFill", "EnergyPercent", "HitCaption", "HitCounter", "HintRoot" > "HintText",
//     "HeroControls" > "TouchControls" ("TurnField", "Joystick" > "JoystickHandle",
//     "JumpButton", "HeroAttackButton"), "AttackButton"; "PauseButton";
//     "NotificationPanel" > "NotificationText"
//   "RaidCanvas" > "TapInputUI" > "TapArea", "TapButton", "RaidPauseButton";
//     "TapProgressBar" > "TapProgressFill";
//     "EmptyHouseCutscene", "GuardEscapeCutscene", "GuardCaughtCutscene"
//   "ScreensCanvas" > "WinScreen" > "WinTitle", "WinMenuButton"; "LoseScreen" >
//     "LoseTitle", "LoseMenuButton"; "PausePanel" > "PauseTitle", "PauseResumeButton",
//     "PauseExitButton"
//   The food hazards' objects (turrets, the hero's meters, the toilet): village_food.h.
// Layers: 0 the solid village (ground, houses, fences, trees), 8 the hero.
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

inline constexpr int kVillageHouses = 7;
inline constexpr int kGenaWindowHouse = 4;  // the house facing the lamp across the square
inline constexpr int kVillageGroundLayer = 0;
inline constexpr int kVillageHeroLayer = 8;

void buildVillageScene(engine::Scene& scene);

}  // namespace scenes
