// The food yard with pie turrets: templates that record every piece they build, and a
// turret maker with the lights and fire point a scene would give it.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "food_hazards/food_template.h"
#include "food_hazards/pie_camera_turret.h"
#include "food_hazards/pie_damage_trigger.h"
#include "tests/food_hazards/food_fixture.h"

namespace food_test {

using food::FoodProjectileType;
using food::PieCameraTurret;

class TurretFixture : public FoodFixture {
  public:
    struct Thrown {
        float time;
        std::string kind;
        engine::Ref<engine::Object> piece;
    };
    std::vector<Thrown> thrown;

    TurretFixture() {
        tune = [this] { meters->fallChance = 0.f; };
    }

    // A template that records the pieces it builds under kind.
    food::FoodTemplate recorded(std::string kind, food::FoodPieceSettings settings) {
        food::FoodTemplate t = food::foodTemplate(settings);
        t.make = [this, kind, make = t.make](engine::Scene& s) -> engine::Object& {
            engine::Object& piece = make(s);
            thrown.push_back({now(), kind, &piece});
            return piece;
        };
        return t;
    }
    food::FoodTemplate pie(float amount = 1.f) {
        return recorded("pie", {.type = FoodProjectileType::Pie, .amount = amount});
    }
    food::FoodTemplate tea() { return recorded("tea", {.type = FoodProjectileType::Tea, .amount = 1.f}); }
    food::FoodTemplate cucumber() { return recorded("cucumber", {.type = FoodProjectileType::Cucumber}); }

    // A turret on a post at position, its pivot facing yawDegrees, with a fire point
    // half a metre ahead and the two lights; the given options, no fallback.
    PieCameraTurret& addTurret(glm::vec3 position, float yawDegrees,
                               std::vector<PieCameraTurret::ProjectileOption> options,
                               const std::function<void(PieCameraTurret&)>& setUp = {}) {
        PieCameraTurret* made = nullptr;
        // Built as a scene builder would: every field is set before the turret wakes.
        scene.build([&] { made = &buildTurret(position, yawDegrees, std::move(options), setUp); });
        return *made;
    }
    PieCameraTurret& buildTurret(glm::vec3 position, float yawDegrees,
                                 std::vector<PieCameraTurret::ProjectileOption> options,
                                 const std::function<void(PieCameraTurret&)>& setUp) {
        engine::Object& post = scene.createObject("Turret");
        post.transform().setPosition(position);
        post.transform().setEulerAngles({0, yawDegrees, 0});
        engine::Object& head = scene.createObject("Head", &post);
        engine::Object& muzzle = scene.createObject("FirePoint", &head);
        muzzle.transform().setLocalPosition({0, 0, 0.5f});
        auto& green = scene.createObject("Green", &head).addComponent<engine::Light>();
        auto& red = scene.createObject("Red", &head).addComponent<engine::Light>();
        auto& turret = post.addComponent<PieCameraTurret>();
        turret.rotationPivot = &head;
        turret.firePoint = &muzzle;
        turret.greenObservationLight = &green;
        turret.redWarningLight = &red;
        turret.projectileOptions = std::move(options);
        if (setUp) setUp(turret);
        return turret;
    }
    static bool greenOn(const PieCameraTurret& t) { return t.greenObservationLight->enabled(); }
    static bool redOn(const PieCameraTurret& t) { return t.redWarningLight->enabled(); }
    int count(const std::string& kind) const {
        int n = 0;
        for (const Thrown& t : thrown) n += t.kind == kind;
        return n;
    }
    void placeHero(glm::vec3 p) { heroObject->transform().setPosition(p); }
    engine::Object& wall(glm::vec3 centre, glm::vec3 size) {
        engine::Object* made = nullptr;
        scene.build([&] {  // the size is set before the collider joins the world
            engine::Object& w = scene.createObject("Wall");
            w.setLayer(kWallLayer);
            w.transform().setPosition(centre);
            w.addComponent<engine::BoxCollider>().size = size;
            made = &w;
        });
        return *made;
    }
};

}  // namespace food_test
