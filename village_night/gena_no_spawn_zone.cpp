/*
 * Turns trigger enters and exits into a count of the hero's colliders and tells the presence event
 * only when that count leaves or returns to zero.
 */
#include "village_night/gena_no_spawn_zone.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "village_night/gena_presence_event.h"
#include "village_night/third_person_controller.h"
#include "village_night/trigger_setup.h"

namespace village {

namespace {
bool carriesHero(engine::Collider& c) {
    return c.object().getComponentInParent<ThirdPersonController>() != nullptr;
}
}  // namespace

void GenaNoSpawnZone::awake() {
    if (!genaEvent) genaEvent = scene().findFirst<GenaPresenceEvent>();
    if (auto* c = getComponent<engine::Collider>()) makeTrigger(*c);
}

void GenaNoSpawnZone::onTriggerEnter(engine::Collider& other) {
    if (!carriesHero(other)) return;
    ++_playerColliderCount;
    if (_playerColliderCount == 1)
        if (GenaPresenceEvent* e = genaEvent.get()) e->SetPlayerInsideNoSpawnZone(true);
}

void GenaNoSpawnZone::onTriggerExit(engine::Collider& other) {
    if (!carriesHero(other)) return;
    // With two of his colliders inside, the first exit takes the count from 2 to 1 and says
    // nothing; the second finds before == 1 and releases him.
    const int before = _playerColliderCount;
    _playerColliderCount = before > 0 ? before - 1 : 0;
    // Only this zone's own way out: a leave it never counted must not release the hero
    // from another zone he still stands in.
    if (before == 1)
        if (GenaPresenceEvent* e = genaEvent.get()) e->SetPlayerInsideNoSpawnZone(false);
}

void GenaNoSpawnZone::onDisable() {
    // Read before the reset, so a zone disabled around the hero still gives back its one hold, and
    // an exit arriving later finds 0 and sends no second leave.
    const bool held = _playerColliderCount > 0;
    _playerColliderCount = 0;
    if (held)
        if (GenaPresenceEvent* e = genaEvent.get()) e->SetPlayerInsideNoSpawnZone(false);
}

}  // namespace village
