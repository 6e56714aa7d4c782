/*
 * Keeps one sensitivity factor in step between the store, the slider and the label. The stored
 * value, the slider and both buttons all pass through held(), so value_ is fitted to the range and
 * step before it is saved or shown.
 */
#include "localization/sensitivity_sett.h"

#include <cstdio>

#include "engine/core/math_util.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace localization {

namespace {
float held(float factor) {
    return engine::steppedInRange(factor, meta::kMinSensitivity, meta::kMaxSensitivity,
                                  meta::kSensitivityStep);
}
}  // namespace

void SensitivitySett::start() {
    if (engine::Slider* s = slider.get()) {
        s->minValue = meta::kMinSensitivity;
        s->maxValue = meta::kMaxSensitivity;
        s->step = meta::kSensitivityStep;
        const engine::Ref<SensitivitySett> self(this);
        // The callback holds handles and tests both, so a change that arrives after either object
        // is gone does nothing.
        s->onValueChanged.add([self, s = engine::Ref<engine::Slider>(s)] {
            if (self && s) self->SensitivityChange(s->value());
        });
    }
    value_ = held(meta::saved::sensitivity(engine::Store::get()));
    show();
}

void SensitivitySett::SensitivityChange(float factor) {
    value_ = held(factor);
    meta::saved::setSensitivity(engine::Store::get(), value_);
    show();
}

void SensitivitySett::Lower() {
    SensitivityChange(value_ - meta::kSensitivityStep);
}

void SensitivitySett::Raise() {
    SensitivityChange(value_ + meta::kSensitivityStep);
}

void SensitivitySett::show() {
    // Set without notifying, because the slider's own callback leads here through
    // SensitivityChange and would set that off again.
    if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(value_);
    if (engine::Text* t = valueText.get()) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value_));
        t->text = text;
    }
}

}  // namespace localization
