// The village look's per-frame reading of the night: the guard's run (a bob of his
// figure while his running bool is set), and a sound at each moment the night reaches:
// Gena in the village, a hit on the guard, each tap after the first (the raid plays the
// first), the win and the loss (his steps and Gena at the window are the scene's own,
// with their captions: scenes/village/village_cues.h). Everything it reads is found once
// when the look is attached.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace village {
class GenaPresenceEvent;
class GenaWindowEvent;
class HouseRaidChallenge;
class VillageNightManager;
}  // namespace village

namespace looks {

class VillageLookSync : public engine::Component {
  public:
    engine::Ref<village::VillageNightManager> night;
    engine::Ref<village::GenaWindowEvent> lamp;
    engine::Ref<village::GenaPresenceEvent> gena;
    engine::Ref<village::HouseRaidChallenge> raid;
    engine::Ref<engine::Animator> guardAnimator;
    engine::Ref<engine::Object> guardFigure;
    engine::Ref<engine::AudioSource> sounds;  // 2D one-shots
    // Each house guard's box figure (null when he is modelled: his clip runs) and animator,
    // the box bobbed while he runs in his room.
    std::vector<engine::Ref<engine::Object>> houseGuardFigures;
    std::vector<engine::Ref<engine::Animator>> houseGuardAnimators;

    void start() override;
    void update() override;

  private:
    void playOnce(const char* clip, float volume);

    bool genaPresent_ = false;
    int hits_ = 0;
    float tapProgress_ = 0.f;
    bool ended_ = false;
    float bob_ = 0.f;
};

}  // namespace looks
