// A house's entry volume: a hero walking in (found on the entering collider or its
// parents; no tag test) asks the house raid to start. Makes its own collider a trigger
// when it wakes; houseRaidChallenge falls back to the first HouseRaidChallenge in the
// scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace village {

class HouseRaidChallenge;

class HouseRaidTrigger : public engine::Component {
  public:
    engine::Ref<HouseRaidChallenge> houseRaidChallenge;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace village
