/*
 * Compares the running slider's centre with the hit zone on each step and taps while it is inside.
 * It keeps no timing of its own, so a slider that stays inside is tapped on every step. Taps go
 * out by finger, by key or by a direct click, as chosen at construction.
 */
#include "tools/players/toilet_tapper.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "tools/players/touch_thumb.h"

namespace players {

namespace {
engine::Rect boundsOf(const engine::RectTransform& r) {
    glm::vec2 c[4];
    r.worldCorners(c);
    engine::Rect out{c[0], c[0]};
    for (const glm::vec2& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}
}  // namespace

// input_ doubles as the mode switch: null means direct clicks. Touch sets it too, since tapControl
// needs the runtime.
ToiletTapper::ToiletTapper(engine::Scene& scene, bool throughInput, bool throughTouch)
    : input_(throughInput || throughTouch ? &scene.runtime() : nullptr), touch_(throughTouch) {
    toilet_ = scene.findFirst<food::CucumberToiletChallenge>();
    if (engine::Object* button = scene.findByName("ToiletTapButton"))
        tap_ = button->getComponent<engine::Button>();
}

bool ToiletTapper::onToilet() const {
    return toilet_ && toilet_->IsActive();
}

void ToiletTapper::step() {
    food::CucumberToiletChallenge* t = toilet_.get();
    if (!t || !t->IsActive() || t->transitioning() || !tap_ || !t->movingSlider || !t->hitZone) return;
    // Aim a little inside the zone: the slider moves on before the tap is read.
    const engine::Rect slider = boundsOf(*t->movingSlider), zone = boundsOf(*t->hitZone);
    // A zone from 100 to 140 is tapped for centres from 104 to 136; one narrower than 8 is never
    // tapped.
    const float centre = (slider.min.x + slider.max.x) / 2;
    if (centre < zone.min.x + 4.f || centre > zone.max.x - 4.f) return;
    if (input_ && touch_) {
        tapControl(*input_, tap_->object());
        ++taps_;
    } else if (input_) {
        engine::Input::of(*input_).tapKey(engine::Key::F);
        ++taps_;
    } else if (tap_->click()) {
        // A direct click counts only if the button accepts it; key and finger taps count as soon
        // as they are sent.
        ++taps_;
    }
}

}  // namespace players
