// The rotation lock of the office view: for kLockSeconds after a rotation click the
// next rotation click is refused, so turns never overlap.
#pragma once

#include "engine/core/component.h"

namespace office {

class lookTimer : public engine::Component {
  public:
    static thread_local lookTimer* instance;

    bool CameraMove = false;  // set during the lock

    static constexpr float kLockSeconds = 0.41f;

    // Starts the lock routine doorTimer (a scene binding; the rotations start it themselves).
    void startTimer();
    engine::Routine doorTimer();

    void awake() override;
    void onDestroy() override;
};

}  // namespace office
