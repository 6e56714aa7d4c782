// The office night's scenes (build index 1 for saved levels above 1, 3 for the
// scene that starts level 1; the custom night reuses the builder with custom set).
//
// Named objects, for visuals and tools that attach by name:
//   "Office" (the whole playable night, hidden when the win's return starts),
//   "OfficeRoom" (the lit office), "OfficeRoomDark" (the dark office of the power-out),
//   "GromdalDark" (the enemy shown in the dark), "OfficeCamera" (the office view),
//   "Telephone", "Bottle0".."Bottle3", "Ambience" (the night's ambient sources),
//   "NightSystems" (clock, save manager, sound stop, refusal sound),
//   "TotalCanvas" > "RoomCanvas" > "HourLabel", "PowerLabel";
//   "WinScreen", "DeathScreen", "DeathAnimation".
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace scenes {

struct OfficeSceneOptions {
    bool customNight = false;   // the custom night: the level is not raised on a win
    bool firstLevel = false;    // the scene that starts level 1
    float secondsPerHour = 60.f;  // a six-minute night
};

void buildOfficeScene(engine::Scene& scene, const OfficeSceneOptions& options);
// Registers build indices 1 and 3.
void registerOfficeScenes(engine::Runtime& runtime);

}  // namespace scenes
