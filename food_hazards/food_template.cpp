#include "food_hazards/food_template.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "food_hazards/pie_damage_trigger.h"

namespace food {

FoodTemplate foodTemplate(FoodPieceSettings settings) {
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
