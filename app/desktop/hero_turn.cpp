/*
 * Turns the hero about the vertical from three inputs added into one angle per frame. start reads
 * the saved sensitivity, then update collects the drag, checks that the hero may turn, and rotates
 * his transform directly. addHeroTurn does nothing without a hero or when a HeroTurn object
 * exists.
 */
#include "app/desktop/hero_turn.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "first_person/touch_field.h"
#include "meta/saved_keys.h"
#include "village_night/third_person_controller.h"

namespace desktop {

void HeroTurn::start() {
    sensitivity_ = meta::saved::sensitivity(engine::Store::of(scene().runtime())) / meta::defaults::sens;
}

void HeroTurn::update() {
    // Taken before the early return, so a drag made while he is locked does not turn him later.
    const glm::vec2 drag = turnField ? turnField->ConsumeOffset() : glm::vec2(0.f);
    village::ThirdPersonController* h = hero.get();
    const engine::Time& time = scene().time();
    if (!h || h->GameplayControlLocked() || time.timeScale() <= 0.f) return;
    const engine::Input& in = engine::Input::of(scene().runtime());
    float steer = in.axis("LookX");
    if (in.getKey(engine::Key::E)) steer += 1.f;
    if (in.getKey(engine::Key::Q)) steer -= 1.f;
    // Keys scale with time, a drag is already a distance: E held 0.1 s gives 15 degrees, 10 units
    // give 2 at default sensitivity.
    const float degrees =
        steer * degreesPerSecond * time.deltaTime() + drag.x * degreesPerUnit * sensitivity_;
    if (degrees != 0.f) h->transform().rotate({0.f, degrees, 0.f});
}

void addHeroTurn(engine::Scene& scene) {
    village::ThirdPersonController* h = village::ThirdPersonController::Instance();
    if (!h || scene.findByName("HeroTurn")) return;
    auto& turn = scene.createObject("HeroTurn").addComponent<HeroTurn>();
    turn.hero = h;
    if (engine::Object* field = scene.findByName("TurnField"))
        turn.turnField = field->getComponent<first_person::TouchField>();
}

}  // namespace desktop
