// A template object of thrown food: the function that builds a fresh piece in a scene
// (model, collider, body, PieDamageTrigger) and what that piece's PieDamageTrigger will
// say about its kind, so a turret can tell a cucumber without spawning one.
//
// Build templates with foodTemplate() so the two cannot disagree; a template made by
// hand without a kind (a plain physics body) is never taken for a cucumber.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/scene.h"
#include "food_hazards/food_projectile_type.h"

namespace food {

struct FoodTemplate {
    engine::Scene::Template make;
    // The kind of the piece's PieDamageTrigger; empty when the piece carries none.
    std::optional<FoodProjectileType> projectileType;

    bool present() const { return static_cast<bool>(make); }
    bool isCucumber() const { return projectileType == FoodProjectileType::Cucumber; }
};

// What a piece of food is made of. The body flies straight (no gravity by default),
// as the turrets aim straight at the hero.
struct FoodPieceSettings {
    const char* name = "Food";
    FoodProjectileType type = FoodProjectileType::Pie;
    float amount = 15.f;
    float lifetime = 8.f;
    bool destroyOnAnyCollision = true;
    float radius = 0.15f;  // metres, of the solid sphere collider
    float mass = 0.3f;     // kilograms
    bool useGravity = false;
    int layer = 0;
};

// A template that builds an object with a solid sphere collider, a rigid body and a
// PieDamageTrigger from the settings. A negative amount or a lifetime below 0.1 s is
// held in range here, with one log line for the template, not one for every piece.
FoodTemplate foodTemplate(FoodPieceSettings settings);

}  // namespace food
