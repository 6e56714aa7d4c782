/*
 * Passes a hero's entry to TryStartRaid and ignores its result, because the raid itself refuses
 * what it cannot take, such as a second collider of the same hero arriving while a raid is
 * running.
 */
#include "village_night/house_raid_trigger.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/third_person_controller.h"
#include "village_night/trigger_setup.h"

namespace village {

void HouseRaidTrigger::awake() {
    if (!houseRaidChallenge) houseRaidChallenge = scene().findFirst<HouseRaidChallenge>();
    if (auto* c = getComponent<engine::Collider>()) makeTrigger(*c);
}

void HouseRaidTrigger::onTriggerEnter(engine::Collider& other) {
    ThirdPersonController* hero = other.object().getComponentInParent<ThirdPersonController>();
    if (hero)
        if (HouseRaidChallenge* raid = houseRaidChallenge.get()) raid->TryStartRaid(hero);
}

}  // namespace village
