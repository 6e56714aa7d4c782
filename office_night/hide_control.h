// The hiding control: the player hides while holding it. Press hides, release stops
// hiding (which kills during the roaming enemy's hunt). A hold that is cut off because
// the control is hidden or disabled counts as a release, since its pointer-up never comes.
#pragma once

#include "engine/core/component.h"

namespace office {

class HideControl : public engine::Component {
  public:
    void press();
    void release();
    bool held() const { return held_; }

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent&) override { press(); }
    void onPointerUp(const engine::PointerEvent&) override { release(); }
    void onDisable() override;

  private:
    bool held_ = false;
};

}  // namespace office
