// The office's visuals, attached after the office scene is built: the room (two doors
// with their lights, the TV on the desk showing the camera monitor, the window, the
// telephone and the music box), the rooms the monitor's cameras watch with the enemy
// in one of them, and the eye camera on "OfficeCamera" (created if the scene lacks it).
//
// The look follows the game through OfficeLook (on the "OfficeLook" root): door
// panels and door lights follow the four flags, the monitor shows selectedCamera, the
// enemy stands in enemyCamera's room, and the lamps go out when "OfficeRoom" is
// hidden (the power-out room). The office scene sets `sync` to copy the night's state
// (RoomControls' door and light flags, the monitor's camera, the enemy's position)
// into these fields each frame; the look itself depends on no game component.
// Calling attachOfficeLook twice on a scene is a no-op.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Scene;
class Object;
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace scenes {

inline constexpr const char* kMonitorTarget = "monitor";
inline constexpr int kMonitorCameras = 4;

class OfficeLook : public engine::Component {
public:
    bool leftDoorShut = false, rightDoorShut = false;
    bool leftLightOn = false, rightLightOn = false;
    int selectedCamera = 0;  // the monitor's camera, 0..kMonitorCameras-1
    int enemyCamera = 0;     // the room the enemy stands in; out of range hides it

    std::function<void(OfficeLook&)> sync;  // called first in every lateUpdate

    engine::Ref<engine::Object> leftHinge, rightHinge;
    engine::Ref<engine::Light> leftLight, rightLight;
    engine::Ref<engine::MeshRenderer> leftBulb, rightBulb;
    std::vector<engine::Ref<engine::Camera>> monitorCameras;
    std::vector<engine::Ref<engine::Object>> cameraRooms;
    engine::Ref<engine::Object> enemy;
    std::vector<engine::Ref<engine::Light>> roomLamps;

    void lateUpdate() override;
};

void attachOfficeLook(engine::Scene& scene);

}  // namespace scenes
