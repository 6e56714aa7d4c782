/*
 * Passes a fixed amount of power to the office through a callback that OfficeLink holds, then
 * hides the button whether or not the power was taken.
 */
#include "meta/reward_am.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "meta/office_link.h"

namespace meta {

thread_local engine::Ref<rewardAm> rewardAm::instance;

void rewardAm::awake() {
    instance = this;
}

void rewardAm::onDestroy() {
    // Another component may have registered itself since; the comparison keeps this one from
    // clearing that newer registration.
    if (instance == this) instance.reset();
}

void rewardAm::onRewardedVideoFinished() {
    OfficeLink& office = OfficeLink::of(scene().runtime());
    // The callback is called only when it is set, and a false result is logged the same way as an
    // unset one.
    if (!office.addPower || !office.addPower(kPowerReward))
        engine::log::warn("power reward: no office clock in this scene; nothing granted");
    if (button) button->setActive(false);
}

}  // namespace meta
