/*
 * Turns the night's state into figure movement and one-shot sounds by polling: update() compares
 * what the night reports now with what the last frame stored, and plays a clip on a difference.
 * start() takes the hit count as it stands, so earlier hits stay silent. Each reference is tested
 * before use, so a scene that lacks one loses just that effect.
 */
#include "looks/village/village_look_sync.h"

#include <cmath>

#include "engine/audio/clip_names.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "village_night/gena_presence_event.h"
#include "village_night/gena_window_event.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/village_night_manager.h"

namespace looks {

namespace {
constexpr float kBobHeight = 0.06f;  // m
constexpr float kBobRate = 11.f;     // rad/s of running

void bobFigure(engine::Object* figure, bool running, float phase) {
    if (!figure) return;
    // The absolute value keeps the figure from sinking: at phase 4.71 the sine is -1 and y is
    // +0.06. The whole local position is overwritten, so a figure's placement belongs on its
    // parent.
    const float y = running ? kBobHeight * std::fabs(std::sin(phase)) : 0.f;
    figure->transform().setLocalPosition({0.f, y, 0.f});
}
}  // namespace

void VillageLookSync::start() {
    if (const village::GenaWindowEvent* l = lamp.get()) hits_ = l->SuccessfulAttacks();
}

void VillageLookSync::playOnce(const char* clip, float volume) {
    if (engine::AudioSource* s = sounds.get()) s->playOneShot(clip, volume);
}

void VillageLookSync::update() {
    bob_ += kBobRate * scene().time().deltaTime();

    const engine::Animator* a = guardAnimator.get();
    const bool running = a && a->getBool("IsRunning");
    bobFigure(guardFigure.get(), running, bob_);
    // The two lists pair by index, and the shorter one sets the end.
    for (std::size_t i = 0; i < houseGuardFigures.size() && i < houseGuardAnimators.size(); ++i) {
        const engine::Animator* h = houseGuardAnimators[i].get();
        if (h && houseGuardFigures[i] && h->object().activeInHierarchy())
            bobFigure(houseGuardFigures[i].get(), h->getBool("IsRunning"), bob_);
    }

    const bool present = gena && gena->IsGenaPresent();
    if (present && !genaPresent_) playOnce(engine::clips::scream, 0.6f);
    genaPresent_ = present;

    if (const village::GenaWindowEvent* l = lamp.get()) {
        if (l->SuccessfulAttacks() > hits_) playOnce(engine::clips::chopWood, 1.f);
        hits_ = l->SuccessfulAttacks();
    }
    if (const village::HouseRaidChallenge* r = raid.get()) {
        // Outside Tapping the progress counts as 0, which rearms the silent first tap: a rise from
        // 0 to 0.1 plays nothing, 0.1 to 0.2 clicks.
        const float p = r->State() == village::RaidState::Tapping ? r->TapProgress() : 0.f;
        // The raid plays the first tap itself.
        if (p > tapProgress_ + 1e-4f && tapProgress_ > 0.f) playOnce(engine::clips::uiClick, 0.8f);
        tapProgress_ = p;
    }
    if (const village::VillageNightManager* n = night.get(); n && n->HasEnded() && !ended_) {
        ended_ = true;
        playOnce(n->HasWon() ? engine::clips::chime : engine::clips::jumpscare, 1.f);
    }
}

}  // namespace looks
