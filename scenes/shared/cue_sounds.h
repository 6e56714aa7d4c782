// What the nights share for the sounds that tell where a danger is: the three caption
// slots (localization/cue_captions.h) laid out on a canvas, and the one way a cue is
// played, its sound and its caption together, so a caption never shows without its sound
// nor a sound plays without its caption.
#pragma once

#include "engine/audio/audio_source.h"
#include "localization/cue_captions.h"
#include "scenes/shared/ui_builder.h"

namespace scenes {

// Where a night's cue captions stand (reference units; each box a little taller than two
// lines of its font, so the longest caption of either language wraps inside it).
struct CueSlotPlaces {
    Placement left, right, centre;
    float fontSize = 32.f;
};
// The captions component on its own object under `parent`, with its three slots, hidden.
localization::CueCaptions& makeCueCaptions(engine::Scene& scene, engine::Object& parent,
                                           const CueSlotPlaces& at);

// Plays `clip` once on `source` at `volume` (when both are there) and shows the cue's
// caption (when captions are there and on).
void playCue(localization::CueCaptions* captions, engine::AudioSource* source, const char* clip, float volume,
             localization::Cue cue, localization::CuePlace place = localization::CuePlace::Ahead);

}  // namespace scenes
