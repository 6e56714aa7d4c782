/*
 * Connects the village night's events to the scene: ending a cutscene after a delay, choosing the
 * room for a raid, and placing a model by the hero. Each piece works through handles set from
 * outside and does nothing when a handle it needs is empty.
 */
#include "scenes/village/village_bindings.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "village_night/guard_house_patrol.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/third_person_controller.h"

namespace scenes {

void CaughtCutsceneEnd::Begin() {
    startRoutine(finishLater());
}

engine::Routine CaughtCutsceneEnd::finishLater() {
    co_await engine::WaitSeconds{duration};
    // The handle is read after the wait, since the raid may have gone in the meantime.
    if (village::HouseRaidChallenge* r = raid.get()) r->FinishGuardCaughtCutscene();
}

void HouseRoomSelector::onTriggerEnter(engine::Collider& other) {
    village::HouseRaidChallenge* r = raid.get();
    // A running raid keeps the room it started with.
    if (!r || r->IsActive() || !other.object().getComponentInParent<village::ThirdPersonController>()) return;
    r->tapMiniGameObject = interior;
    r->guardAtHomeModel = guard;
    r->guardPatrol = patrol;
    r->pieObject = pie;
    r->piePositionAtZero = pieStart;
    r->piePositionAtFull = pieEnd;
}

void GenaBesideHero::Place() {
    engine::Object* g = gena.get();
    village::ThirdPersonController* h = hero.get();
    if (!g || !h) return;
    const engine::Transform& t = h->transform();
    // A hero at the origin facing +z gives (4, 0, 5), about 6.4 m away.
    glm::vec3 at = t.position() + t.right() * 4.f + t.forward() * 5.f;
    at.y = 0.f;
    g->transform().setPosition(at);
    const glm::vec3 toHero = t.position() - at;
    // Normalizing a zero vector would give an invalid rotation, so nearer than 0.1 m the old one
    // stays.
    if (toHero.x * toHero.x + toHero.z * toHero.z > 0.01f)
        g->transform().setRotation(engine::lookRotation(glm::normalize(glm::vec3(toHero.x, 0.f, toHero.z))));
}

}  // namespace scenes
