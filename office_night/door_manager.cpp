#include "office_night/door_manager.h"

#include "engine/core/log.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/room_controls.h"
#include "office_night/show.h"

namespace office {

void DoorManager::pointerDown() {
    if (pressed) return;
    pressed = true;
    press();
    startRoutine(secondPress());
}

engine::Routine DoorManager::secondPress() {
    co_await engine::WaitSeconds{kSecondPressSeconds};
    pressed = false;
    press();
}

void DoorManager::press() {
    if (EnergyGG::instance && EnergyGG::instance->no_energy) {
        play(aud_error);
        return;
    }
    RoomControls* rc = contrl ? contrl.get() : RoomControls::instance;
    if (!rc) return;
    switch (index) {
        case 0:
            rc->OnLeftDoorClick();
            break;
        case 1:
            rc->OnRightDoorClick();
            break;
        case 2:
            enemySoundCheck();
            setLights(*rc, pressed, false);
            break;
        case 3:
            if (GenaEnemy::instance) GenaEnemy::instance->hpMinusGena();
            enemySoundCheck();
            setLights(*rc, pressed, true);
            break;
        default:
            if (!warnedIndex_) {
                engine::log::warn("DoorManager on '", object().name(), "': index ", index,
                                  " is not 0..3; the button does nothing");
                warnedIndex_ = true;
            }
    }
}

// A plain toggle here would let two quick presses on the two lights interleave into a
// light left on for good (left on, right on and left off, left's second press lights
// it again and puts the right out, right's second press lights the right again). So
// the first press of a button always means "this side lit, the other out" and its
// second press "this side out", each done through the toggles only where the light
// is not already as wanted.
void DoorManager::setLights(RoomControls& rc, bool lit, bool right) {
    const bool thisOn = right ? rc.lightRightOpen : rc.lightLeftOpen;
    const bool otherOn = right ? rc.lightLeftOpen : rc.lightRightOpen;
    auto toggleThis = right ? &RoomControls::OnRightLightClick : &RoomControls::OnLeftLightClick;
    auto toggleOther = right ? &RoomControls::OnLeftLightClick : &RoomControls::OnRightLightClick;
    if (thisOn != lit) (rc.*toggleThis)();
    if (lit && otherOn) (rc.*toggleOther)();
}

void DoorManager::enemySoundCheck() {
    if (CCTV::instance && CCTV::instance->gromdalWaiting && x == 0) {
        x = 1;
        play(aud_grokha);
    }
}

}  // namespace office
