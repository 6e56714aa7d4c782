/*
 * Turns the devices in use into a fractional debt every frame and takes only whole units off the
 * clock's integer power. The clock, room controls and monitor are reached through their static
 * instances, and without a clock nothing drains.
 */
#include "office_night/power_drain.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"

namespace office {

int PowerDrain::devicesInUse() const {
    int n = 0;
    if (const RoomControls* rc = RoomControls::instance)
        n +=
            int{rc->doorLeftOpen} + int{rc->doorRightOpen} + int{rc->lightLeftOpen} + int{rc->lightRightOpen};
    if (CCTV::instance && CCTV::instance->monitorShown()) ++n;
    return n;
}

void PowerDrain::update() {
    EnergyGG* clock = EnergyGG::instance;
    if (!clock || out_ || clock->gameWinner || clock->no_energy) return;
    if (drainPerHour < 0.f) {
        engine::log::warn("PowerDrain: drainPerHour ", drainPerHour, " is negative; using 0");
        drainPerHour = 0.f;
    }
    if (clock->speed_am <= 0.f) return;  // a clock that never advances: nothing to scale by
    // With drainPerHour 10, speed_am 50 and two devices the debt grows by 0.4 per second, so one
    // unit goes every 2.5 seconds.
    owed_ += drainPerHour / clock->speed_am * static_cast<float>(devicesInUse()) * scene().time().deltaTime();
    if (owed_ < 1.f) return;
    const int whole = static_cast<int>(std::floor(owed_));
    // The fraction stays owed: 1.3 takes 1 and carries 0.3 on.
    owed_ -= static_cast<float>(whole);
    clock->power = clock->power > whole ? clock->power - whole : 0;
    clock->txtupdate();
    if (clock->power == 0) {
        out_ = true;
        clock->no_energy = true;
        clock->gameOver();
    }
}

}  // namespace office
