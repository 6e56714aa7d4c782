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
            rc->OnLeftLightClick();
            if (rc->lightRightOpen) rc->OnRightLightClick();
            break;
        case 3:
            if (GenaEnemy::instance) GenaEnemy::instance->hpMinusGena();
            enemySoundCheck();
            rc->OnRightLightClick();
            if (rc->lightLeftOpen) rc->OnLeftLightClick();
            break;
        default:
            if (!warnedIndex_) {
                engine::log::warn("DoorManager on '", object().name(), "': index ", index,
                                  " is not 0..3; the button does nothing");
                warnedIndex_ = true;
            }
    }
}

void DoorManager::enemySoundCheck() {
    if (CCTV::instance && CCTV::instance->gromdalWaiting && x == 0) {
        x = 1;
        play(aud_grokha);
    }
}

}  // namespace office
