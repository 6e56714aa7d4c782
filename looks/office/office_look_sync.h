// The office night's side of the office look: attaches the look (office_look.h) and
// the on-screen door and light buttons (office_door_controls.h) to an office scene,
// and sets the look's sync to copy the night's state into it every frame:
//   RoomControls: doors, lights, the view direction and the lean to the TV;
//   CCTV: the monitor's camera and whether it is up, the enemy at the doors, hiding;
//   GenaEnemy: Gena at the window; EnergyGG: the power and his eyes in the dark;
//   deathScream and the power-out's death animation: which jumpscare lunges;
//   Pirozhok and the tray: pies, logs, fire and chopping; the kitchen's stations
//   (scenes/office/kitchen_stations.h): the close-up of the station in view.
// A missing component leaves its part of the look as it is.
#pragma once

#include "engine/core/fwd.h"

namespace scenes {
class KitchenStations;
}

namespace looks {

class OfficeLook;

void attachOfficeNightLook(engine::Scene& scene);
// stations may be null (a scene without them).
void syncOfficeLook(OfficeLook& look, const scenes::KitchenStations* stations);

}  // namespace looks
