// The music box on camera 8: a timer that runs down all night and kills when it
// reaches 0. Holding its button while the panel is visible winds it and pauses the tune.
// One cycle is kTickSeconds plus one frame: a drain tick, then a wind tick.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace office {

class TimerShkatulka : public engine::Component {
  public:
    static thread_local TimerShkatulka* instance;

    bool ispointUp = false;              // the button is held
    float speed_Stamina = 0.0015f;       // timer lost per drain tick (night settings)
    float reload_speed_Stamina = 0.02f;  // timer gained per wind tick while held
    engine::Ref<engine::AudioSource> aud;
    std::vector<std::string> clips;         // clips[0] is the tune
    engine::Ref<engine::CanvasGroup> canv;  // the monitor's music-box panel
    engine::Ref<engine::Object> pods;       // the low-timer warning
    engine::Ref<engine::Image> timerImage;  // 0 run out .. 1 fully wound
    bool audStop = false;

    static constexpr float kTickSeconds = 0.3f;
    static constexpr float kWarningBelow = 0.2f;

    // Pointer press and release on the button; both count only while the panel is visible.
    void press();
    void release();

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent&) override { press(); }
    void onPointerUp(const engine::PointerEvent&) override { release(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine StartTimer();
    bool panelVisible() const;
};

}  // namespace office
