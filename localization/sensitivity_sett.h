// The look sensitivity setting of the settings panel: a slider, a lower and a higher
// button beside it, and a label showing the value. At start it shows the stored "sens"
// (default 2) held to kMinSensitivity..kMaxSensitivity; moving the slider or pressing a
// button stores the new value at once, held to that range in steps of kSensitivityStep,
// for the first-person controller to read when the rooms night next starts. Opening the
// panel writes nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace localization {

class SensitivitySett : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;  // its range is set at start
    engine::Ref<engine::Text> valueText;

    float sensitivity() const { return value_; }
    // Stores the factor, held to the range, and shows it.
    void SensitivityChange(float factor);
    void Lower();
    void Raise();

    void start() override;

  private:
    void show();
    float value_ = 2.f;
};

}  // namespace localization
