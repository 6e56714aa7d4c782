/*
 * Turns the village hero about the vertical axis, adding keys, stick and drags into one angle per
 * frame. addHeroTurn needs the hero's instance to exist already, since without it nothing is
 * added.
 */
#include "app/desktop/hero_turn.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "village_night/third_person_controller.h"

namespace desktop {

void HeroTurn::update() {
    village::ThirdPersonController* h = hero.get();
    const engine::Time& time = scene().time();
    if (!h || h->GameplayControlLocked() || time.timeScale() <= 0.f) return;
    const engine::Input& in = engine::Input::of(scene().runtime());
    float steer = in.axis("LookX");
    if (in.getKey(engine::Key::E)) steer += 1.f;
    if (in.getKey(engine::Key::Q)) steer -= 1.f;
    // Key and stick add up: E with the stick fully right steers by 2, so 300 degrees a second.
    // Drags are distances and take no frame time.
    float degrees = steer * degreesPerSecond * time.deltaTime();
    for (const engine::Touch& t : in.touches())
        if (t.phase == engine::TouchPhase::Moved) degrees += t.deltaPosition.x * degreesPerPixel;
    if (degrees != 0.f) h->transform().rotate({0.f, degrees, 0.f});
}

void addHeroTurn(engine::Scene& scene) {
    village::ThirdPersonController* h = village::ThirdPersonController::Instance();
    if (!h || scene.findByName("HeroTurn")) return;
    scene.createObject("HeroTurn").addComponent<HeroTurn>().hero = h;
}

}  // namespace desktop
