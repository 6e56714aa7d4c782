// The black-screen fade: covers the screen with black and uncovers it again so that a
// caller can move the player, switch cameras or swap object groups out of sight. The
// room teleports, the final door and the toilet challenge all drive it the same way:
//
//   fade->PlayTransitionSound();
//   co_await fade->FadeToBlack();
//   ... switch ...
//   if (fade->BlackScreenHoldTime() > 0) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
//   co_await fade->FadeFromBlack();
//
// Everything here runs on real (unscaled) time, so a fade completes while the time
// scale is 0. The fades are routines the caller awaits (they run as the caller's own
// routines); their starting opacity is read when they first run, so a fade that takes
// over from an interrupted one continues from where the screen stands. Two fades at
// once are not guarded: the one resumed last in a frame wins.
//
// The cover is a CanvasGroup over a full-screen black panel (the one on the same object
// when `blackScreen` is empty); without a cover every fade ends at once. Durations are
// seconds, clamped to at least 0 (and soundVolume to 0..1) with a log line when the
// component wakes.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

namespace rooms {

class RoomTransitionFade : public engine::Component {
  public:
    // Fade
    engine::Ref<engine::CanvasGroup> blackScreen;
    float fadeOutDuration = 0.25f;     // s, >= 0
    float blackScreenHoldTime = 0.1f;  // s, >= 0
    float fadeInDuration = 0.25f;      // s, >= 0
    // Transition Sound (2D)
    engine::Ref<engine::AudioSource> audioSource;
    std::string transitionSound;  // clip name; empty plays nothing
    float soundVolume = 1.f;      // 0..1

    float BlackScreenHoldTime() const { return blackScreenHoldTime; }

    void PlayTransitionSound();
    // From the current opacity (0 without a cover) to 1 over fadeOutDuration.
    engine::Routine FadeToBlack();
    // From the current opacity (1 without a cover) to 0 over fadeInDuration.
    engine::Routine FadeFromBlack();
    // Opacity = alpha clamped to 0..1; input is blocked while it is above 0.001.
    void SetImmediate(float alpha);

    void awake() override;

  private:
    engine::Routine fade(bool toBlack);
    void validate();
};

}  // namespace rooms
