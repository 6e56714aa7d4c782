// The office room controls: the view direction, the TV, two doors and two door lights.
//
// Owns the office camera's animator (int "CamRotate", states "Open-TV" and "Close-TV")
// and the four door and light animators (bool "Close" on doors, bool "Light" on lights).
// The four public flags mirror the animators' values as last set, so other components
// (the clock's power-out, the door buttons, the window enemy) read state, not animators.
// The doors are presentation: the roaming enemy never consults them.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class RoomControls : public engine::Component {
  public:
    static thread_local RoomControls* instance;

    engine::Ref<engine::Object> camButton;    // shown while the view faces direction 0
    engine::Ref<engine::Object> pirogButton;  // shown while the view faces -2 or 2
    engine::Ref<engine::Object> rubkaButton;  // shown while the view faces -1
    engine::Ref<engine::Animator> cameraAnimator;
    engine::CallbackList onDoorsViewClick;
    engine::CallbackList onTelevisionViewClick;
    int camPos = 0;  // -2..2; 2 and -2 are the same direction reached from either side
    bool lookAtDoors = false;
    bool allowCameraMove = false;
    engine::Ref<engine::Animator> leftDoor, rightDoor;    // bool "Close"
    engine::Ref<engine::Animator> leftLight, rightLight;  // bool "Light"
    bool allowLeftDoorChange = true;                      // cleared for kDoorLockSeconds after each change
    bool allowRightDoorChange = true;
    engine::CallbackList onTVOpen, onTVClose;
    bool doorLeftOpen = false;  // set while the left door is shut
    bool doorRightOpen = false;
    bool lightLeftOpen = false;  // set while the left light is lit
    bool lightRightOpen = false;

    static constexpr float kDoorLockSeconds = 0.6f;

    // Refused with the shared error sound while the power is out.
    void OnOpenTVClick();
    // Never refused: the power-out and the death close the TV.
    void OnCloseTVClick();
    void OnTVOpen();
    void OnTVClose();
    void OnLeftDoorClick();
    void OnRightDoorClick();
    void OnLeftLightClick();
    void OnRightLightClick();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void AllowCameraMove();
    void chekPos();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void toggleDoor(engine::Ref<engine::Animator>& door, bool& flag, bool& allow);
    void toggleLight(engine::Ref<engine::Animator>& light, bool& flag);
    engine::Routine doorLock(bool& allow);
    void rotate(int step);
};

}  // namespace office
