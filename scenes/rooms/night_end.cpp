/*
 * Settles the night's result once: whichever of win or lose arrives first sets its flag, and later
 * calls of either kind return at once. The cutscene's timer leads to the win, and both outcomes go
 * through end(), which skips missing references and still stops time. The door sound works apart
 * from this, comparing the door's state with the previous update's.
 */
#include "scenes/rooms/night_end.h"

#include <algorithm>

#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "meta/scene_indices.h"

namespace scenes {

void NightEnd::end() {
    if (engine::Object* ui = gameplayUI.get()) ui->setActive(false);
    if (engine::Object* pause = pauseButton.get()) pause->setActive(false);
    if (localization::pause_menu* menu = pauseMenu.get()) menu->setEnabled(false);
    scene().time().setTimeScale(0.f);
}

void NightEnd::ShowWin() {
    if (won_ || lost_) return;
    won_ = true;
    if (engine::Object* screen = winScreen.get()) screen->setActive(true);
    end();
}

void NightEnd::ShowLose() {
    if (won_ || lost_) return;
    lost_ = true;
    if (engine::Object* screen = loseScreen.get()) screen->setActive(true);
    end();
}

void NightEnd::BackToMenu() {
    scene().time().setTimeScale(1.f);
    scene().runtime().loadScene(meta::scene::menu);
}

void RoomsCutscene::onEnable() {
    elapsed_ = 0.f;
    progress_ = 0.f;
    done_ = false;
}

void RoomsCutscene::update() {
    if (done_) return;
    elapsed_ += scene().time().deltaTime();
    // Halfway, 1.5 s of 3 s, gives 0.5; a length of zero or less avoids the division and finishes
    // on the first update.
    progress_ = cutsceneSeconds > 0.f ? std::min(1.f, elapsed_ / cutsceneSeconds) : 1.f;
    if (progress_ < 1.f) return;
    done_ = true;
    if (NightEnd* end = nightEnd.get()) end->ShowWin();
}

void DoorSlamSound::update() {
    const rooms::FinalRoomDoorChallenge* c = challenge.get();
    const bool closed = c && c->DoorIsClosed();
    if (closed && !wasClosed_)
        if (engine::AudioSource* s = source.get()) s->playOneShot(engine::clips::doorSlam);
    // Stored on every update, so a door that stays shut slams once; a missing challenge counts as
    // open.
    wasClosed_ = closed;
}

}  // namespace scenes
