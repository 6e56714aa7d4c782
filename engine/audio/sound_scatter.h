// Sounds of a place that come now and then: a dog far off, a timber creaking, a tap in the
// pipes. Every gap (drawn between settings.minGap and maxGap seconds of scaled time) one clip of
// `clips` plays once, at a point drawn on the ground around the object between minRadius
// and radius metres, at `height`, with a volume and a pitch drawn from their ranges. The
// sounds go through a few positioned voices of its own (child objects, one sound each in
// turn), so a sound still ringing keeps its place when the next one is placed.
//
// It draws from its own generator, seeded by `seed`, never from the scene's: scattered
// sounds change nothing the game draws, so a night and its replay do not depend on them.
// Nothing plays while the time scale is 0 (an end screen), nor with no clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"

namespace engine {

class AudioSource;

class SoundScatter : public Component {
  public:
    struct Settings {
        std::vector<std::string> clips;
        float minGap = 6.f, maxGap = 14.f;     // seconds between two sounds (scaled time)
        float minRadius = 0.f, radius = 20.f;  // metres around the object, on its ground plane
        float height = 0.f;                    // metres above the object
        float minVolume = 0.5f, maxVolume = 1.f;
        float minPitch = 0.9f, maxPitch = 1.1f;
        float maxDistance = 60.f;  // of each voice: silent beyond (the voices are fully positioned)
        std::uint64_t seed = 1;
        int voices = 3;
    };
    Settings settings;

    void start() override;
    void update() override;
    // Sounds played so far.
    int played() const { return played_; }

  private:
    void playOne();
    Random random_;
    std::vector<Ref<AudioSource>> voices_;
    float untilNext_ = 0.f;
    int turn_ = 0;
    int played_ = 0;
};

}  // namespace engine
