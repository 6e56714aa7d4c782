// The invisible look area of the first-person view: it collects the drag of the one
// finger that pressed it, in reference pixels (canvas units, y up). The controller
// takes the whole collected drag once a frame with ConsumeOffset, so a drag spread
// over several events counts once in full and a finger held still adds nothing. A
// second finger pressing the field takes it over; lifting the tracked finger discards
// what was not taken yet; other fingers are ignored.
//
// Needs a RectTransform and a raycast-target graphic (an invisible image) on its
// object so pointers reach it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace first_person {

class TouchField : public engine::Component {
  public:
    static constexpr int kNoPointer = -999;

    glm::vec2 touchOffset{0.f};
    bool pressed = false;
    int pointerId = kNoPointer;

    glm::vec2 ConsumeOffset();
    void ResetTouch();

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace first_person
