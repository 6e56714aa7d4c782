// Two small editor helpers for objects that a night component shows but never hides
// again (captions of a moment, an animation that outlives its activity):
//   HideAfter  hides its object a set time after each time it is shown;
//   HideWhen   hides its object once its condition holds (checked every frame while shown).
// They only ever hide; showing stays with the component that owns the moment.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace scenes {

class HideAfter : public engine::Component {
  public:
    float seconds = 2.f;  // scaled seconds from being shown

    void onEnable() override;

  private:
    engine::Routine hideLater();
};

class HideWhen : public engine::Component {
  public:
    std::function<bool()> condition;  // empty: never hides

    void update() override;
};

}  // namespace scenes
