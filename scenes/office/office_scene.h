// The office night's scenes (build index 1 for saved levels above 1, 3 for the
// scene that starts level 1; the custom night reuses the builder with customNight set).
// The builder is the office's editor: every reference, tuning value, button, callback
// list and animator of the night is set here, in the parts of office_scene_parts.h;
// each binding choice is noted where it is made, the per-night tuning (power use among
// it) at tuningFor.
//
// Named objects, for visuals and tools that attach by name:
//   "Office" (the whole playable night, hidden when the win's return starts)
//     "OfficeRoom" (the lit office, hidden by the power-out): "Desk", "Telephone",
//       "Bottle0".."Bottle3", "LeftDoor", "RightDoor", "LeftLight", "RightLight"
//       (animated), "GromdalAtLeftDoor", "GromdalAtRightDoor", "HuntScream",
//       "Stove" > "Fire", "Log0".."Log31", "ChoppingBlock" > "ChoppingAnimation"
//     "LeftDoorButton", "RightDoorButton", "LeftLightButton", "RightLightButton" (the
//       clickable door and light buttons, colliders go here; they refuse through a power-out)
//     "OfficeRoomDark" > "GromdalDark" (the power-out room), "OfficeCamera" (the eye:
//       camera, listener, the view animator), "ChoppingView", "DeathAnimation",
//       "RoomControls", "LookTimer"
//   "NightSystems" (what runs until the scene ends, hidden by nothing) > "TV" (the
//     monitor), "Window" > "Gena", "Kitchen" > "Batch" > "Pie0".."Pie11", "Tray" >
//     "TrayPie0".."TrayPie11", "TrayTrigger"; the objects stand where the room has them
//   "House" > "Cam0".."Cam8" (security cameras; each has "CamNGromdal", the enemy's
//     figure there, and "CamNSpot0", "CamNSpot1"; "Cam8" > "MusicBox", the music box's
//     timer; its panel's "MusicBoxButton" winds it)
//   "Ambience" > "ScareSounds" (silenced with the ambience by every end)
//   "TotalCanvas" > "RoomCanvas" (hour, power, day, coins, view and kitchen controls,
//     "HideButton", "BottlesButton", "TutorLayer" > "TutorPanel", "TutorButton": a canvas
//     of its own above the others, the button above the panel), "NeedsPanel" (hunger and
//     thirst with their stocks, "PieCountLabel" and "WaterCountLabel"), "MonitorCanvas"
//     (camera buttons, feeding, "CloseTVButton"), "MusicBoxPanel", "Noise" (over all of
//     them); "JumpscareCanvas" > "Jumpscare0".."Jumpscare4";
//   "ScreensCanvas" > "WinScreen", "DeathScreen".
// Every number a component writes has a caption label on its row, named after it
// ("PowerCaption", "PieCountCaption", "MoneyCaption", "BatchCaption", "ChoppedCaption",
// "FirewoodCaption"; the office meta side adds "DayCaption"). The layout is made in
// 1920x1080 units for 16:9; "NightSystems" keeps every canvas of the scene showing at
// least that much of the canvas on any window shape, so other shapes spread it apart.
// The security cameras render to the texture named kCctvTarget.
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

inline constexpr const char* kCctvTarget = "cctv";
inline constexpr int kOfficeCameras = 9;  // camera 8 watches the music box

struct OfficeSceneOptions {
    bool customNight = false;     // the custom night: the level is not raised on a win
    bool firstLevel = false;      // the scene that starts level 1 (the same night: the stored level decides)
    float secondsPerHour = 60.f;  // a six-minute night
};

void buildOfficeScene(engine::Scene& scene, const OfficeSceneOptions& options);

}  // namespace scenes
