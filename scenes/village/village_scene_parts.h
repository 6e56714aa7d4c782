// The parts of the village builder, called by buildVillageScene in this order: the
// world (village, houses and their rooms), the hero and camera, the interface, then the
// systems that bind them. Each part returns what the later ones wire.
#pragma once

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scenes/village/village_scene.h"

namespace engine {
class OnScreenJoystick;
}
namespace first_person {
class TouchField;
}
namespace village {
class GuardHousePatrol;
class ThirdPersonController;
}  // namespace village

namespace scenes::village_parts {

struct HouseRoom {
    engine::Object* interior = nullptr;
    engine::Object* guard = nullptr;
    ::village::GuardHousePatrol* patrol = nullptr;
    engine::Object* pie = nullptr;
    engine::Object* pieStart = nullptr;
    engine::Object* pieEnd = nullptr;
};

struct World {
    std::array<engine::Object*, kVillageHouses> entries{};
    std::array<HouseRoom, kVillageHouses> rooms{};
    engine::Object* genaAtWindow = nullptr;
    engine::Object* genaModel = nullptr;
    engine::Object* guard = nullptr;
    engine::Object* guardModel = nullptr;
    engine::Object* hidingPoint = nullptr;
    engine::Object* lampPoint = nullptr;
    engine::Object* attackZone = nullptr;
    std::vector<engine::Object*> safeZones;
    std::vector<engine::Object*> returnPoints;
};

struct Hero {
    engine::Object* object = nullptr;
    ::village::ThirdPersonController* controller = nullptr;
    engine::Object* camera = nullptr;
};

struct Interface {
    engine::Object* gameplayUI = nullptr;
    engine::Text* clock = nullptr;
    engine::Image* energyFill = nullptr;
    engine::Text* energyPercent = nullptr;
    engine::Text* hitCounter = nullptr;
    engine::Object* hintRoot = nullptr;
    engine::Text* hintText = nullptr;
    engine::Object* heroControls = nullptr;  // the hero's own controls (the attack button)
    engine::Button* attackButton = nullptr;  // under heroControls: the guard attack zone's
    // The thumbs' controls, under heroControls too.
    first_person::TouchField* turnField = nullptr;
    engine::OnScreenJoystick* joystick = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Button* heroAttackButton = nullptr;  // the hero's own attack, repeated while held
    engine::Button* pauseButton = nullptr;
    engine::Object* notification = nullptr;
    engine::Text* notificationText = nullptr;
    engine::Object* tapInput = nullptr;
    engine::Button* tapButton = nullptr;
    engine::Button* tapArea = nullptr;  // the whole view under the tap button: a finger anywhere taps
    engine::Button* raidPauseButton = nullptr;
    engine::Object* tapBar = nullptr;
    engine::Image* tapFill = nullptr;
    engine::Object* emptyCutscene = nullptr;
    engine::Object* escapeCutscene = nullptr;
    engine::Object* caughtCutscene = nullptr;
    engine::Object* winScreen = nullptr;
    engine::Button* winMenuButton = nullptr;
    engine::Object* loseScreen = nullptr;
    engine::Button* loseMenuButton = nullptr;
    engine::Object* pausePanel = nullptr;
    engine::Button* pauseResume = nullptr;
    engine::Button* pauseExit = nullptr;
};

World buildWorld(engine::Scene& scene);
Hero buildHero(engine::Scene& scene);
Interface buildInterface(engine::Scene& scene);

}  // namespace scenes::village_parts
