/*
 * Drives the opacity of a black cover frame by frame and plays a one-shot sound beside it. Waking
 * clamps the settings, fills empty references from the same object and clears the cover. Both
 * public fades share one routine, which ends through SetImmediate so that the final opacity is
 * exact and input blocking matches it.
 */
#include "rooms_night/room_transition_fade.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms_night/field_range.h"

namespace rooms {

void RoomTransitionFade::validate() {
    atLeast(object(), "RoomTransitionFade", "fadeOutDuration", fadeOutDuration, 0.f);
    atLeast(object(), "RoomTransitionFade", "blackScreenHoldTime", blackScreenHoldTime, 0.f);
    atLeast(object(), "RoomTransitionFade", "fadeInDuration", fadeInDuration, 0.f);
    inRange(object(), "RoomTransitionFade", "soundVolume", soundVolume, 0.f, 1.f);
}

void RoomTransitionFade::awake() {
    validate();
    if (!blackScreen) blackScreen = getComponent<engine::CanvasGroup>();
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
    if (engine::AudioSource* a = audioSource.get()) a->spatialBlend = 0.f;
    SetImmediate(0.f);
}

void RoomTransitionFade::PlayTransitionSound() {
    engine::AudioSource* a = audioSource.get();
    if (!a || transitionSound.empty()) return;
    a->playOneShot(transitionSound, soundVolume);
}

void RoomTransitionFade::SetImmediate(float alpha) {
    engine::CanvasGroup* g = blackScreen.get();
    if (!g) return;
    g->alpha = engine::clamp01(alpha);
    g->blocksRaycasts = g->alpha > 0.001f;
    g->interactable = false;
}

engine::Routine RoomTransitionFade::FadeToBlack() {
    return fade(true);
}
engine::Routine RoomTransitionFade::FadeFromBlack() {
    return fade(false);
}

engine::Routine RoomTransitionFade::fade(bool toBlack) {
    // The routine runs as its caller's and may outlive this component: every step
    // re-reads it through a handle and ends quietly once it is gone.
    const engine::Ref<RoomTransitionFade> self(this);
    const float to = toBlack ? 1.f : 0.f;
    const float duration = toBlack ? fadeOutDuration : fadeInDuration;
    engine::CanvasGroup* g = blackScreen.get();
    if (!g) co_return;
    const float from = g->alpha;
    // Blocks input from the first step, even when a fade to black starts at opacity 0.
    g->blocksRaycasts = true;
    g->interactable = false;
    if (duration <= 0.f) {
        SetImmediate(to);
        co_return;
    }
    float elapsed = 0.f;
    for (;;) {
        if (!self) co_return;
        g = blackScreen.get();
        if (!g) co_return;
        // Tested before time is added, so the full value of t is held for one frame before the
        // routine ends. With a duration of 0.25 and frames of 0.1, elapsed goes 0.1, 0.2, 0.3 and
        // the fourth step finishes.
        if (elapsed >= duration) {
            SetImmediate(to);
            co_return;
        }
        elapsed += scene().time().unscaledDeltaTime();
        const float t = engine::smoothStep01(engine::clamp01(elapsed / duration));
        g->alpha = from + (to - from) * t;
        co_await engine::NextFrame{};
    }
}

}  // namespace rooms
