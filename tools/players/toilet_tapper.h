// The part of a village player that gets the hero off the toilet: while the toilet
// challenge can be played, it taps the view's tap button whenever the running slider
// overlaps the hit zone, as a person watching the bar would, and never beside it.
// Found once in the scene it is made for; a scene without the challenge is left alone.
// Through input it taps with the F key (the village's key table) instead of the button.
#pragma once

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "tools/players/night_player.h"

namespace engine {
class Button;
}
namespace food {
class CucumberToiletChallenge;
}

namespace players {

class ToiletTapper : public NightPlayer {
  public:
    // throughInput: taps are the F key; throughTouch: taps of a finger on the tap button.
    explicit ToiletTapper(engine::Scene& scene, bool throughInput = false, bool throughTouch = false);
    void step() override;
    // Whether the hero is on the toilet now.
    bool onToilet() const;
    int taps() const { return taps_; }

  private:
    engine::Ref<food::CucumberToiletChallenge> toilet_;
    engine::Ref<engine::Button> tap_;
    engine::Runtime* input_ = nullptr;  // set: taps go through Input
    bool touch_ = false;
    int taps_ = 0;
};

}  // namespace players
