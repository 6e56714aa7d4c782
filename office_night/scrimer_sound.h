// A scare sound by chance: at each arming, with a chance set by krand, a random clip
// is scheduled after a random delay of time1..time2 seconds; after it plays the
// component arms again. One failed chance leaves it silent for the rest of the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace office {

class scrimerSound : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> aud;  // fetched from this object at each arming
    std::vector<std::string> clips;
    int krand = 50;  // scheduled when krand >= a draw of 0..99
    float time1 = 5.f, time2 = 10.f;
    float timer = 0.f;
    bool go = false;
    float timergo = 0.f;

    void start() override;
    void update() override;

  private:
    void arm();
};

}  // namespace office
