/*
 * Reduces three kinds of night to one record of outcome, cause, time and power left. attach()
 * clears the record and looks up the managers; observe() then reads the first kind it finds, in
 * the order office, village, rooms.
 */
#include "scenes/shared/night_outcome.h"

#include "engine/core/scene.h"
#include "rooms_night/night_game_manager.h"
#include "scenes/rooms/night_end.h"
#include "village_night/village_night_manager.h"

namespace scenes {

void NightOutcomeWatch::attach(engine::Scene& scene) {
    *this = {};
    village_ = village::VillageNightManager::Instance();
    rooms_ = scene.findFirst<rooms::NightGameManager>();
    roomsEnd_ = scene.findFirst<NightEnd>();
}

// Callers test ended() first, because this overwrites whatever ending is stored.
void NightOutcomeWatch::end(const char* outcome, const char* cause, double now) {
    outcome_ = outcome;
    cause_ = cause;
    endedAt_ = now;
}

void NightOutcomeWatch::observe(double now) {
    office_.observe(now);
    if (office_.seenNight()) {
        seen_ = true;
        // The office counts power in percent, so 45 becomes 0.45, the scale the other nights use.
        left_ = office_.powerLeft() / 100.0;
        if (!ended() && office_.outcome() != office::NightOutcome::Playing) {
            outcome_ = office::toString(office_.outcome());
            cause_ = office_.cause();
            endedAt_ = office_.endedAt();
        }
        return;
    }
    if (const village::VillageNightManager* v = village_.get()) {
        seen_ = true;
        left_ = v->NormalizedEnergy();
        if (!ended() && v->HasEnded()) v->HasWon() ? end("won", "", now) : end("lost", "six_am", now);
        return;
    }
    if (const rooms::NightGameManager* r = rooms_.get()) {
        seen_ = true;
        left_ = r->NormalizedEnergy();
        const NightEnd* e = roomsEnd_.get();
        // The win is tested before the loss, so if both are true in one frame the night counts as
        // won.
        if (!ended() && e && e->Won()) end("won", "", now);
        if (!ended() && ((e && e->Lost()) || r->HasReachedSixAM())) end("lost", "six_am", now);
    }
}

}  // namespace scenes
