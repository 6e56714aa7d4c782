// Small null-safe helpers for editor references: a missing reference is skipped.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace office {

inline void show(const engine::Ref<engine::Object>& o, bool visible) {
    if (o) o->setActive(visible);
}
inline void play(const engine::Ref<engine::AudioSource>& s) {
    if (s) s->play();
}
inline void setText(const engine::Ref<engine::Text>& t, int value) {
    if (t) t->text = std::to_string(value);
}
// A missing image reads as 0, just like an empty one, so a caller that acts on 0 must test the
// reference itself.
inline float fill(const engine::Ref<engine::Image>& i) {
    return i ? i->fillAmount() : 0.f;
}
// Without an image the amount is dropped, and fill still reads 0 afterwards.
inline void setFill(const engine::Ref<engine::Image>& i, float amount) {
    if (i) i->setFillAmount(amount);
}
// Switches this one component, where show switches the whole object.
inline void enable(const engine::Ref<engine::Component>& c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace office
