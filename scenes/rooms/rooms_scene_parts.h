// The parts the rooms night's builder is made of, called in this order by
// buildRoomsScene (rooms_scene.cpp). Each returns what the later parts wire.
#pragma once

#include "engine/core/fwd.h"
#include "engine/ui/fwd.h"
#include "first_person/controller.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/night_game_manager.h"
#include "rooms_night/room_teleport_sequence.h"
#include "rooms_night/room_transition_fade.h"
#include "scenes/rooms/rooms_scene.h"

namespace scenes::rooms_parts {

// The eight rooms: floors, walls, furniture, spawn points, exit and finish triggers.
rooms::RoomTeleportSequence& buildRooms(engine::Scene& scene);
// The first-person player in room 1, its camera and footsteps.
first_person::Controller& buildPlayer(engine::Scene& scene);

struct DoorRoom {
    engine::Object* root = nullptr;
    engine::Object* door = nullptr;
    engine::Object* guard = nullptr;
};
DoorRoom buildDoorRoom(engine::Scene& scene);

struct Hud {
    engine::Object* gameplayUI = nullptr;
    engine::Object* tappingUI = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Object* progressBar = nullptr;
    engine::Button* tapButton = nullptr;
    engine::Button* tapArea = nullptr;  // on the tapping panel: a tap anywhere beside the button
    engine::Button* attackButton = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Object* loseScreen = nullptr;
    engine::Object* winScreen = nullptr;
    engine::Button* loseMenuButton = nullptr;
    engine::Button* winMenuButton = nullptr;
    engine::Text* clock = nullptr;
    engine::Text* roomNumber = nullptr;
    engine::Text* energyPercent = nullptr;
    engine::Image* energyFill = nullptr;
};
// The black screen of the fade, on a canvas above everything.
rooms::RoomTransitionFade& buildFade(engine::Scene& scene);
// The HUD, the touch controls, the door challenge's interface and the end screens.
Hud buildHud(engine::Scene& scene, first_person::Controller& player);
// The pause button and panel, InitDeal, quality and frame-rate settings.
void addRoomsMeta(engine::Scene& scene, engine::Object& systems, engine::Object& hudCanvas);

}  // namespace scenes::rooms_parts
