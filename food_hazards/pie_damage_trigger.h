// A piece of thrown food (a pie, a cup of tea or a cucumber): launches itself with a
// velocity, lives for `lifetime` seconds of scaled time after it is enabled, and on
// its first contact with the hero hands its effect to the hero's PlayerPieDamage and
// vanishes. With destroyOnAnyCollision a contact with anything else consumes it too;
// without, it flies (or bounces) on and can still hit the hero.
//
// Needs on its object: a physics body (engine::Rigidbody) and a collider, a trigger or
// a solid one; both a trigger entry and a solid collision count as a contact, but a
// solid piece passing through another trigger volume touches nothing there. The hero
// is recognised by a PlayerPieDamage on the touched collider's object or its parents,
// else on that object or its children (inactive ones included). The food is consumed
// by the hero even when the hero ignores the hit (down, vomiting, on the toilet).
#pragma once

#include <glm/glm.hpp>
#include <span>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "food_hazards/editor_field.h"
#include "food_hazards/food_projectile_type.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace food {

class PieDamageTrigger : public engine::Component {
  public:
    FoodProjectileType projectileType = FoodProjectileType::Pie;
    float amount = 15.f;   // meter units added by a pie or tea, >= 0
    float lifetime = 8.f;  // s of scaled time after enabling, >= 0.1
    bool destroyOnAnyCollision = true;
    engine::Ref<engine::Rigidbody> projectileBody;  // the body on this object when empty

    static std::span<const EditorField> editorFields();

    FoodProjectileType ProjectileType() const { return projectileType; }
    // Velocity = direction made unit length times speed (zero for a near-zero direction).
    // Does nothing without a body.
    void Launch(const glm::vec3& direction, float speed);
    bool consumed() const { return _consumed; }

    void awake() override;
    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void validate();
    void hit(engine::Collider* other);
    engine::Routine destroyAfterLifetime(float seconds);

    bool _consumed = false;
};

}  // namespace food
