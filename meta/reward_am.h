// The power reward button: when its video has been watched, 30 power goes to the office
// night's clock (no upper limit) and the button hides. The scene binds the reward to
// the end of a video; this component does not listen to the network itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

class rewardAm : public engine::Component {
  public:
    static thread_local engine::Ref<rewardAm> instance;
    static constexpr int kPowerReward = 30;

    engine::Ref<engine::Object> button;

    void onRewardedVideoFinished();

    void awake() override;
    void onDestroy() override;
};

}  // namespace meta
