/*
 * Switches the time scale and the audio pause flag together through setPaused, which each button
 * handler calls before touching the panel or the scene; pause_ and resume_ leave the panel alone.
 */
#include "localization/pause_menu.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "meta/scene_indices.h"

namespace localization {

thread_local engine::Ref<pause_menu> pause_menu::instance;

void pause_menu::awake() {
    instance = this;
}

void pause_menu::onDestroy() {
    // Cleared only while it still points here, since a later pause_menu may have replaced it.
    if (instance == this) instance.reset();
}

void pause_menu::setPaused(bool paused) {
    // Resuming writes 1 whatever the scale was before the pause.
    scene().time().setTimeScale(paused ? 0.f : 1.f);
    engine::AudioBackend::of(scene().runtime()).setPaused(paused);
}

void pause_menu::pause_button() {
    setPaused(true);
    if (pause_ui)
        pause_ui->setActive(true);
    else
        engine::log::warn("pause_menu: no pause panel is set; the game pauses without it");
}

void pause_menu::resume_button() {
    setPaused(false);
    if (pause_ui) pause_ui->setActive(false);
}

void pause_menu::exit_button() {
    setPaused(false);
    scene().runtime().loadScene(meta::scene::menu);
}

void pause_menu::pause_() {
    setPaused(true);
}
void pause_menu::resume_() {
    setPaused(false);
}

}  // namespace localization
