/*
 * Polls the night's singletons and settles on one outcome, which later calls leave alone.
 * observe() tests the win first, then the death sequence, then the death in the dark;
 * causeOfDeath() goes through the marks in order and falls back to the roaming enemy when none is
 * found.
 */
#include "office_night/night_watch.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/timer_shkatulka.h"

namespace office {
namespace {

// A missing bar counts as not empty, so it is never named as the cause.
bool empty(const engine::Ref<engine::Image>& bar) {
    return bar && bar->fillAmount() <= 0.f;
}

// What brought the death sequence on, read in the frame it started: the bars and the
// music box keep their empty value, the window enemy marks its own death.
std::string causeOfDeath(const deathScream& scream) {
    if (scream.gena) return "gena";
    if (const TimerShkatulka* box = TimerShkatulka::instance; box && empty(box->timerImage))
        return "music_box";
    if (const CCTV* m = CCTV::instance) {
        if (empty(m->golod_bar)) return "hunger";
        if (empty(m->zhazh_bar)) return "thirst";
    }
    return "gromdal";
}

}  // namespace

const char* toString(NightOutcome outcome) {
    switch (outcome) {
        case NightOutcome::Playing:
            return "playing";
        case NightOutcome::Won:
            return "won";
        case NightOutcome::Died:
            return "died";
    }
    return "?";
}

void NightWatch::observe(double now) {
    const EnergyGG* clock = EnergyGG::instance;
    if (!clock) return;
    seen_ = true;
    // Updated before the outcome test, so the power keeps following the clock after the ending
    // while the clock exists.
    power_ = clock->power;
    if (outcome_ != NightOutcome::Playing) return;
    if (clock->winGame) {
        outcome_ = NightOutcome::Won;
    } else if (const deathScream* scream = deathScream::instance; scream && scream->dying()) {
        outcome_ = NightOutcome::Died;
        cause_ = causeOfDeath(*scream);
    } else if (clock->no_energy && clock->death_UI && clock->death_UI->activeSelf()) {
        // gvOver() shows death_UI without calling deathScream, so that screen together with
        // no_energy is the sign of this death.
        outcome_ = NightOutcome::Died;
        cause_ = "power_out";
    } else {
        return;
    }
    endedAt_ = now;
}

}  // namespace office
