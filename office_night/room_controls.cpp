/*
 * Turns button clicks into animator values and mirrored flags for the doors, the lights, the TV
 * and the view. Door and light toggles flip the current value and store it in both places, and a
 * door then refuses clicks until its lock routine ends. View turns pass through rotate, which asks
 * the look timer, steps camPos, updates the buttons and then tells the camera animator. The TV
 * clicks only play animator states; the callbacks fire from OnTVOpen and OnTVClose.
 */
#include "office_night/room_controls.h"

#include "engine/core/log.h"
#include "office_night/energy_gg.h"
#include "office_night/look_timer.h"
#include "office_night/show.h"

namespace office {

thread_local RoomControls* RoomControls::instance = nullptr;

namespace {
// The animator's value when it has the parameter; otherwise the flag we last stored.
bool readBool(const engine::Ref<engine::Animator>& a, const char* name, bool fallback) {
    if (a && a->hasParameter(name, engine::AnimatorParameterType::Bool)) return a->getBool(name);
    return fallback;
}
}  // namespace

void RoomControls::awake() {
    instance = this;
}
void RoomControls::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RoomControls::start() {
    if (camPos < -2 || camPos > 2) {
        engine::log::warn("RoomControls: camPos ", camPos, " is outside -2..2; using 0");
        camPos = 0;
    }
}

void RoomControls::OnOpenTVClick() {
    if (EnergyGG::instance && EnergyGG::instance->no_energy) {
        EnergyGG::instance->playError();
        return;
    }
    if (cameraAnimator) cameraAnimator->play("Open-TV");
}

void RoomControls::OnCloseTVClick() {
    if (cameraAnimator) cameraAnimator->play("Close-TV");
}

void RoomControls::OnTVOpen() {
    onTVOpen.invoke();
}
void RoomControls::OnTVClose() {
    onTVClose.invoke();
}

void RoomControls::OnLeftDoorClick() {
    toggleDoor(leftDoor, doorLeftOpen, allowLeftDoorChange);
}
void RoomControls::OnRightDoorClick() {
    toggleDoor(rightDoor, doorRightOpen, allowRightDoorChange);
}
void RoomControls::OnLeftLightClick() {
    toggleLight(leftLight, lightLeftOpen);
}
void RoomControls::OnRightLightClick() {
    toggleLight(rightLight, lightRightOpen);
}

void RoomControls::toggleDoor(engine::Ref<engine::Animator>& door, bool& flag, bool& allow) {
    if (!allow) return;
    // Flipping the animator's own value keeps the toggle right if something else changed it since
    // the last click.
    const bool shut = !readBool(door, "Close", flag);
    flag = shut;
    if (door) door->setBool("Close", shut);
    startRoutine(doorLock(allow));
}

// `allow` is a member of this component, so it outlives the routine that holds it.
engine::Routine RoomControls::doorLock(bool& allow) {
    allow = false;
    co_await engine::WaitSeconds{kDoorLockSeconds};
    allow = true;
}

void RoomControls::toggleLight(engine::Ref<engine::Animator>& light, bool& flag) {
    const bool lit = !readBool(light, "Light", flag);
    flag = lit;
    if (light) light->setBool("Light", lit);
}

void RoomControls::OnLeftButtonClick() {
    rotate(-1);
}
void RoomControls::OnRightButtonClick() {
    rotate(+1);
}

void RoomControls::rotate(int step) {
    lookTimer* lock = lookTimer::instance;
    // Without a look timer, turns are never held back.
    if (lock && lock->CameraMove) return;
    if (lock) lock->startTimer();
    camPos += step;
    chekPos();  // before the wrap on purpose: at -3 or 3 it hides both direction buttons
    // A left turn from -2 gives -3. As -2 and 2 are one direction, the next one to the left is 1.
    if (step < 0 && camPos == -3) camPos = 1;
    if (step > 0 && camPos == 3) {
        // A right turn from 2 gives 3 and lands on -1. chekPos saw 3 and hid rubkaButton, so it
        // has to be shown here.
        camPos = -1;
        show(rubkaButton, true);
    }
    if (cameraAnimator) cameraAnimator->setInteger("CamRotate", camPos);
}

void RoomControls::AllowCameraMove() {
    allowCameraMove = true;
    if (lookAtDoors)
        onDoorsViewClick.invoke();
    else
        onTelevisionViewClick.invoke();
}

// At most one of the three buttons ends up shown; at camPos 1 all three are hidden.
void RoomControls::chekPos() {
    show(rubkaButton, camPos == -1);
    if (camPos == 0) {
        show(camButton, true);
        show(pirogButton, false);
    } else if (camPos == 2 || camPos == -2) {
        show(pirogButton, true);
        show(camButton, false);
    } else {
        show(pirogButton, false);
        show(camButton, false);
    }
}

}  // namespace office
