// The window enemy Gena (from night 2): after a first delay she comes to the office
// window whenever the roaming enemy is at camera kMaxRoamerCamera or nearer the start
// and not at the doors, stays timeWaitWindow seconds and then kills, unless the right
// light has hit her hpGena times. Driven off, she may come back genaChangeTime later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class GenaEnemy : public engine::Component {
  public:
    static thread_local GenaEnemy* instance;

    engine::Ref<engine::Object> gena;
    engine::Ref<engine::Object> podskazka;  // the night-2 hint
    int hpGena = 5;
    bool goGena = false;
    bool genaWaiting = false;
    float genaStartTime = 70.f;
    float genaChangeTime = 40.f;
    float timeWaitWindow = 25.f;
    int night = 1;

    static constexpr int kFullHp = 5;
    static constexpr int kMaxRoamerCamera = 6;
    static constexpr float kCheckSeconds = 0.1f;

    void hpMinusGena();
    void genaFalse();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine firstDelay();
    engine::Routine checker();
    engine::Routine appearance(int id);
    engine::Routine returnDelay();
    int appearances_ = 0;  // the id of the latest appearance
};

}  // namespace office
