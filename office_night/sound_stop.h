// Silences the night's ambient sound by deactivating the object that carries its sources.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class sound_Stop : public engine::Component {
  public:
    static thread_local sound_Stop* instance;

    engine::Ref<engine::Object> souns;

    void SoundStop();

    void awake() override;
    void onDestroy() override;
};

}  // namespace office
