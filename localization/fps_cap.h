// The frame-rate cap: when created, asks the engine for up to 120 frames per second
// with vertical sync off. Applies to the whole application until changed.
#pragma once

#include "engine/core/component.h"

namespace localization {

class FPSCap : public engine::Component {
  public:
    static constexpr int kTargetFrameRate = 120;
    void awake() override;
};

}  // namespace localization
