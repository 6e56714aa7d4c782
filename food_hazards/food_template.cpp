#include "food_hazards/food_template.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "food_hazards/pie_damage_trigger.h"

namespace food {

namespace {
// At least lo (NaN counts as lo), with one line when it was not.
void atLeast(float& value, float lo, const char* name, const char* field) {
    if (value >= lo) return;
    engine::log::warn("food template '", name, "': ", field, " ", value, " is outside its range; using ", lo);
    value = lo;
}
}  // namespace

FoodTemplate foodTemplate(FoodPieceSettings settings) {
    // Held in range once, here: a turret spawns many pieces from one template, and each
    // piece would otherwise report the same bad value again.
    atLeast(settings.amount, 0.f, settings.name, "amount");
    atLeast(settings.lifetime, 0.1f, settings.name, "lifetime");
    FoodTemplate t;
    t.projectileType = settings.type;
    t.make = [settings](engine::Scene& scene) -> engine::Object& {
        engine::Object& o = scene.createObject(settings.name);
        o.setLayer(settings.layer);
        auto& sphere = o.addComponent<engine::SphereCollider>();
        sphere.radius = settings.radius;
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setMass(settings.mass);
        body.setUseGravity(settings.useGravity);
        auto& food = o.addComponent<PieDamageTrigger>();
        food.projectileType = settings.type;
        food.amount = settings.amount;
        food.lifetime = settings.lifetime;
        food.destroyOnAnyCollision = settings.destroyOnAnyCollision;
        return o;
    };
    return t;
}

}  // namespace food
