/*
 * Runs the window enemy as routines that hand over to one another through goGena and genaWaiting.
 * firstDelay() raises goGena and starts checker(), which takes the flag and starts an
 * appearance(). Hits count while genaWaiting is set; the one that brings hpGena to 0 starts
 * returnDelay(), which raises goGena again.
 */
#include "office_night/gena_enemy.h"

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/show.h"

namespace office {

thread_local GenaEnemy* GenaEnemy::instance = nullptr;

namespace {
struct GenaTiming {
    float wait, start, change;
};
GenaTiming timingFor(int night) {
    switch (night) {
        case 2:
            return {25.f, 70.f, 40.f};
        case 3:
            return {20.f, 45.f, 25.f};
        case 4:
            return {15.f, 35.f, 25.f};
        default:
            return {15.f, 30.f, 20.f};  // 5 and up
    }
}
}  // namespace

void GenaEnemy::awake() {
    instance = this;
}
void GenaEnemy::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GenaEnemy::start() {
    const bool custom = CCTV::instance && CCTV::instance->customday;
    engine::Store& store = engine::Store::get();
    night = custom ? meta::saved::customNight(store) : meta::saved::level(store);
    if (night < 1) {
        engine::log::warn("GenaEnemy: stored night ", night, " is below 1; playing night 1");
        night = 1;
    }
    if (night < 2) return;
    const GenaTiming t = timingFor(night);
    timeWaitWindow = t.wait;
    genaStartTime = t.start;
    genaChangeTime = t.change;
    startRoutine(firstDelay());
}

engine::Routine GenaEnemy::firstDelay() {
    co_await engine::WaitSeconds{genaStartTime};
    goGena = true;
    startRoutine(checker());
}

engine::Routine GenaEnemy::checker() {
    for (;;) {
        co_await engine::WaitSeconds{kCheckSeconds};
        // A missing monitor counts as not clear, so she does not come without one.
        const CCTV* roamer = CCTV::instance;
        const bool clear = roamer && roamer->gromdalPosition <= kMaxRoamerCamera && !roamer->gromdalWaiting;
        if (goGena && clear) {
            // Taken down before the routine starts; otherwise the next check, 0.1 s later, would
            // start another appearance.
            goGena = false;
            startRoutine(appearance(++appearances_));
        }
    }
}

engine::Routine GenaEnemy::appearance(int id) {
    if (night == 2) show(podskazka, true);
    genaWaiting = true;
    show(gena, true);
    co_await engine::WaitSeconds{timeWaitWindow};

    // A later appearance owns the window now (possible only when a scene makes the
    // return delay shorter than the stay): this one's end must not kill for it.
    if (id != appearances_) co_return;
    // hpGena stays at 0 from the last hit until this point, which is how the stay knows it was
    // beaten. On night 2, if she is driven off at second 10, this refills hpGena at second 25 and
    // she may return at second 50.
    if (hpGena <= 0) {
        hpGena = kFullHp;
        co_return;
    }
    if (EnergyGG::instance && EnergyGG::instance->gameWinner) co_return;
    if (deathScream::instance) {
        deathScream::instance->gena = true;
        deathScream::instance->death();
    } else {
        engine::log::warn("GenaEnemy: no deathScream in the scene; the death is not shown");
    }
}

// A click on the right light presses twice, half a second apart, and each press that gets through
// lands a hit here. Five points therefore take three clicks, and the second press of the third
// finds genaWaiting cleared and is ignored, so hpGena does not drop below 0.
void GenaEnemy::hpMinusGena() {
    if (!genaWaiting) return;
    --hpGena;
    show(podskazka, false);
    genaFalse();
}

void GenaEnemy::genaFalse() {
    if (hpGena != 0) return;
    genaWaiting = false;
    show(gena, false);
    startRoutine(returnDelay());
}

engine::Routine GenaEnemy::returnDelay() {
    co_await engine::WaitSeconds{genaChangeTime};
    goGena = true;
}

}  // namespace office
