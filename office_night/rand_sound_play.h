// Plays a random clip of its list on demand (an animation moment or a button).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace office {

class randSoundPlay : public engine::Component {
  public:
    std::vector<std::string> clips;
    engine::Ref<engine::AudioSource> aud;

    void audPlay();
};

}  // namespace office
