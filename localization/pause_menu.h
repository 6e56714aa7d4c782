// The pause menu: stops game time (time scale 0) and all game sound, shows the pause
// panel, resumes, or leaves for the main menu. The pause is nothing but the time scale
// and the audio backend's pause flag, so it holds across these operations until a
// resume or the exit sets both back; the exit always restores them before the menu loads.
// Things that run on real time (fades, WaitRealSeconds routines) keep going while paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace localization {

class pause_menu : public engine::Component {
  public:
    static thread_local engine::Ref<pause_menu> instance;

    engine::Ref<engine::Object> pause_ui;

    void pause_button();
    void resume_button();
    void exit_button();
    void pause_();
    void resume_();

    void awake() override;
    void onDestroy() override;

  private:
    void setPaused(bool paused);
};

}  // namespace localization
