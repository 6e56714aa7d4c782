/*
 * Funnels trigger entries and solid collisions into one hit method, which applies the food's
 * effect to the hero and destroys the piece. _consumed lets that happen once per enabling, however
 * many contacts are reported, and a routine started on enabling destroys a piece whose lifetime
 * runs out.
 */
#include "food_hazards/pie_damage_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "food_hazards/player_pie_damage.h"
#include "food_hazards/tuning_range.h"

namespace food {

namespace {
constexpr std::string_view kName = "PieDamageTrigger";
constexpr EditorField kFields[] = {
    {"projectileType", "", ""},        {"amount", "", ""},         {"lifetime", "", ""},
    {"destroyOnAnyCollision", "", ""}, {"projectileBody", "", ""},
};
}  // namespace

std::span<const EditorField> PieDamageTrigger::editorFields() {
    return kFields;
}

void PieDamageTrigger::validate() {
    holdInRange(amount, 0.f, kUnbounded, kName, object(), "amount");
    holdInRange(lifetime, 0.1f, kUnbounded, kName, object(), "lifetime");
}

void PieDamageTrigger::awake() {
    if (!projectileBody) projectileBody = getComponent<engine::Rigidbody>();
}

void PieDamageTrigger::onEnable() {
    // Runs before lifetime is handed to the routine, which keeps the value it is given.
    validate();
    _consumed = false;
    startRoutine(destroyAfterLifetime(lifetime));
}

engine::Routine PieDamageTrigger::destroyAfterLifetime(float seconds) {
    co_await engine::WaitSeconds{seconds};
    object().destroy();
}

void PieDamageTrigger::Launch(const glm::vec3& direction, float speed) {
    // Looked up here as well, so that Launch does not depend on awake having run.
    if (!projectileBody) projectileBody = getComponent<engine::Rigidbody>();
    engine::Rigidbody* body = projectileBody.get();
    if (!body) return;
    const float length = glm::length(direction);
    body->setVelocity(length > 0.00001f ? direction / length * speed : glm::vec3(0.f));
}

void PieDamageTrigger::onTriggerEnter(engine::Collider& other) {
    // A solid piece flying through a trigger volume (a safe zone, a house's entry, an
    // attack zone) has touched nothing: volumes mark places, they are not things.
    if (other.isTrigger) return;
    hit(&other);
}

void PieDamageTrigger::onCollisionEnter(const engine::Collision& collision) {
    hit(collision.collider);
}

void PieDamageTrigger::hit(engine::Collider* other) {
    if (_consumed || !other) return;
    engine::Object& touched = other->object();
    // Parents are searched before children, so a collider on a limb finds the hero it belongs to.
    PlayerPieDamage* hero = touched.getComponentInParent<PlayerPieDamage>();
    if (!hero) hero = touched.getComponentInChildren<PlayerPieDamage>(/*includeInactive=*/true);
    if (hero) {
        // Set before the effect is applied, so that a further contact raised meanwhile cannot hit
        // twice.
        _consumed = true;
        // Repeated because amount may have been changed since the piece was enabled.
        validate();
        switch (projectileType) {
            case FoodProjectileType::Cucumber:
                hero->TryStartToilet();
                break;
            case FoodProjectileType::Tea:
                hero->TakeTeaDamage(amount);
                break;
            // Pies land here, as does a type value without a case of its own.
            default:
                hero->TakePieDamage(amount);
                break;
        }
        object().destroy();
        return;
    }
    if (destroyOnAnyCollision) {
        _consumed = true;
        object().destroy();
    }
}

}  // namespace food
