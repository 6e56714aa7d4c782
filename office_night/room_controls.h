// The office room controls: view direction, the TV, two doors and two door lights.
#pragma once

#include "engine/core/component.h"

namespace office {

class RoomControls : public engine::Component {
public:
    static RoomControls* instance;

    bool doorLeftOpen = false;   // set while the left door is shut
    bool doorRightOpen = false;
    bool lightLeftOpen = false;  // set while the left light is lit
    bool lightRightOpen = false;

    void OnCloseTVClick();
    void OnLeftDoorClick();
    void OnRightDoorClick();
    void OnLeftLightClick();
    void OnRightLightClick();

    void awake() override;
    void onDestroy() override;
};

}  // namespace office
