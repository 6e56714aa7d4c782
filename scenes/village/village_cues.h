// The village night's sounds: the bed under it (wind over a low drone, crickets, the lamp's
// hum, dogs barking far off and timbers creaking now and then), and the sounds that tell
// where a danger is, each with its caption placed by where it is heard: Gena growling at
// a house window, the guard running out to the lamp, a turret beeping before it throws.
//
// Read-only on the night: VillageCues watches the window, the guard's animator and the
// turrets each frame and plays its own sources, so the night plays exactly as it would
// without it. The ears are the hero's (an AudioListener on him).
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "localization/cue_captions.h"
#include "scenes/village/village_scene_parts.h"

namespace food {
class PieCameraTurret;
}

namespace scenes::village_parts {

class VillageCues : public engine::Component {
  public:
    struct Turret {
        engine::Ref<food::PieCameraTurret> turret;
        engine::Ref<engine::AudioSource> beeper;  // at its head
        bool warning = false, redOn = false;
    };
    engine::Ref<localization::CueCaptions> captions;
    engine::Ref<engine::AudioListener> ears;
    engine::Ref<engine::Object> genaAtWindow;
    engine::Ref<engine::AudioSource> windowGrowl;  // at the window Gena comes to
    engine::Ref<engine::Animator> guardAnimator;
    engine::Ref<engine::AudioSource> guardSteps;  // looped on the guard while he runs
    std::vector<Turret> turrets;

    void update() override;

  private:
    bool genaShown_ = false, guardRunning_ = false;
};

// The bed and the cues, their sources and the captions' slots on `canvas`.
void buildVillageSounds(engine::Scene& scene, const World& world, const Hero& hero,
                        const std::vector<food::PieCameraTurret*>& turrets, engine::Object& canvas);

}  // namespace scenes::village_parts
