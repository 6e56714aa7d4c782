// Power use in the office: every shut door, lit light and the raised monitor draws
// power while in use. drainPerHour is power per device per clock hour (so it scales
// with the night's length); reaching 0 sets the power-out flag and starts the clock's
// power-out sequence, once. Nothing drains after the win.
#pragma once

#include "engine/core/component.h"

namespace office {

class PowerDrain : public engine::Component {
  public:
    float drainPerHour = 10.f;  // per device in use; clamped to 0 or more

    // Devices in use right now: shut doors, lit lights, the monitor on the screen.
    int devicesInUse() const;

    void update() override;

  private:
    float owed_ = 0.f;  // power used but not yet taken off the whole-number reading
    bool out_ = false;
};

}  // namespace office
