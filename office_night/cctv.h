// The camera monitor of the office night (the TV's live camera feeds).
#pragma once

#include "engine/core/component.h"

namespace office {

class CCTV : public engine::Component {
public:
    static CCTV* instance;

    bool customday = false;  // the scene is the custom night
    bool tv_bool = false;    // the monitor is up

    // Puts the monitor down.
    void Close();

    void awake() override;
    void onDestroy() override;
};

}  // namespace office
