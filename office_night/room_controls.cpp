#include "office_night/room_controls.h"

namespace office {

RoomControls* RoomControls::instance = nullptr;

void RoomControls::awake() { instance = this; }
void RoomControls::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RoomControls::OnCloseTVClick() {}
void RoomControls::OnLeftDoorClick() { doorLeftOpen = !doorLeftOpen; }
void RoomControls::OnRightDoorClick() { doorRightOpen = !doorRightOpen; }
void RoomControls::OnLeftLightClick() { lightLeftOpen = !lightLeftOpen; }
void RoomControls::OnRightLightClick() { lightRightOpen = !lightRightOpen; }

}  // namespace office
