/*
 * Remembers one hero between trigger enter and exit, and works out the button's visibility again
 * each frame from that hero and the event's answer. Trigger callbacks never turn the button on;
 * only update() does, so a change in the event shows without new trigger traffic. Disabling
 * forgets the hero, and a new enter callback is needed to set him again.
 */
#include "village_night/guard_attack_zone.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "village_night/gena_window_event.h"
#include "village_night/third_person_controller.h"

namespace village {

void GuardAttackZone::awake() {
    if (!genaEvent) genaEvent = scene().findFirst<GenaWindowEvent>();
    showButton(false);
}

ThirdPersonController* GuardAttackZone::findHero(engine::Collider& other) const {
    engine::Object& o = other.object();
    if (auto* hero = o.getComponentInParent<ThirdPersonController>()) return hero;
    if (o.compareTag(playerTag))
        return o.getComponentInChildren<ThirdPersonController>(/*includeInactive=*/true);
    return nullptr;
}

void GuardAttackZone::onTriggerEnter(engine::Collider& other) {
    if (ThirdPersonController* hero = findHero(other)) {
        _player = hero;
        _playerInside = true;
    }
}

void GuardAttackZone::onTriggerExit(engine::Collider& other) {
    ThirdPersonController* hero = findHero(other);
    // Only the remembered hero's exit clears the zone; a collider without a hero changes nothing.
    if (hero && _player == hero) {
        _player.reset();
        _playerInside = false;
        showButton(false);
    }
}

void GuardAttackZone::update() {
    const GenaWindowEvent* event = genaEvent.get();
    showButton(_playerInside && _player && event && event->CanAttackGuard());
}

void GuardAttackZone::onDisable() {
    _player.reset();
    _playerInside = false;
    showButton(false);
}

void GuardAttackZone::AttackGuard() {
    GenaWindowEvent* event = genaEvent.get();
    if (_playerInside && _player && event && event->TryAttackGuard(_player.get())) showButton(false);
}

void GuardAttackZone::showButton(bool shown) {
    // Comparing first means the call made every frame touches the object only on a real change.
    if (attackButtonObject && attackButtonObject->activeSelf() != shown) attackButtonObject->setActive(shown);
}

}  // namespace village
