// Internal to the clip library: one generator per clip of the catalog. A generator
// adds its sound into out (zeroed, exactly the clip's length; for a looping clip a
// little longer, the library crossfades the overhang into the head). Levels are
// free: the library normalizes every clip afterwards.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/synth.h"

namespace engine::clipgen {

using Generator = void (*)(std::span<float> out, synth::Noise& noise);

// nullptr for a clip with no generator (a catalog entry without one is a bug, caught by tests).
Generator generatorFor(std::string_view clip);

// Ambience: clips_ambience.cpp
void ambientDrone(std::span<float>, synth::Noise&);
void rain(std::span<float>, synth::Noise&);
void wind(std::span<float>, synth::Noise&);
void lightBuzz(std::span<float>, synth::Noise&);
void tvStatic(std::span<float>, synth::Noise&);
void stoveCrackle(std::span<float>, synth::Noise&);
void breathing(std::span<float>, synth::Noise&);
void heartbeat(std::span<float>, synth::Noise&);
void musicBox(std::span<float>, synth::Noise&);
void phoneRing(std::span<float>, synth::Noise&);
// Cues and beds: clips_cues.cpp
void knock(std::span<float>, synth::Noise&);
void heavySteps(std::span<float>, synth::Noise&);
void glassTap(std::span<float>, synth::Noise&);
void musicBoxWarning(std::span<float>, synth::Noise&);
void woodCreak(std::span<float>, synth::Noise&);
void crickets(std::span<float>, synth::Noise&);
void roomTone(std::span<float>, synth::Noise&);
// Things: clips_things.cpp
void doorSlam(std::span<float>, synth::Noise&);
void doorCreak(std::span<float>, synth::Noise&);
void lightSwitch(std::span<float>, synth::Noise&);
void cameraSwitch(std::span<float>, synth::Noise&);
void powerDown(std::span<float>, synth::Noise&);
void chime(std::span<float>, synth::Noise&);
void stepWood(std::span<float>, synth::Noise&);
void stepGrass(std::span<float>, synth::Noise&);
void stepStone(std::span<float>, synth::Noise&);
void chopWood(std::span<float>, synth::Noise&);
void waterPour(std::span<float>, synth::Noise&);
void refusal(std::span<float>, synth::Noise&);
void coin(std::span<float>, synth::Noise&);
void uiClick(std::span<float>, synth::Noise&);
// Voices and bodies: clips_voices.cpp
void phoneMessage(std::span<float>, synth::Noise&);
void growl(std::span<float>, synth::Noise&);
void scream(std::span<float>, synth::Noise&);
void jumpscare(std::span<float>, synth::Noise&);
void eat(std::span<float>, synth::Noise&);
void drink(std::span<float>, synth::Noise&);
void vomit(std::span<float>, synth::Noise&);
void dogBark(std::span<float>, synth::Noise&);

// Music: clips_music.cpp
void menuMusic(std::span<float>, synth::Noise&);
void menuMusicLine(std::span<float>, synth::Noise&);
void gameOverSting(std::span<float>, synth::Noise&);

// Food hazards: clips_food.cpp
void pieSplat(std::span<float>, synth::Noise&);
void teaSplash(std::span<float>, synth::Noise&);
void cucumberThud(std::span<float>, synth::Noise&);
void fartShort(std::span<float>, synth::Noise&);
void fartLong(std::span<float>, synth::Noise&);
void heroGrumble(std::span<float>, synth::Noise&);
void heroGroan(std::span<float>, synth::Noise&);
void heroMutter(std::span<float>, synth::Noise&);
void turretBeep(std::span<float>, synth::Noise&);
void turretThrow(std::span<float>, synth::Noise&);

}  // namespace engine::clipgen
