// A small stand-alone camera monitor for scenes whose cameras are whole scene objects
// (one object per camera, active only while shown). Nothing else refers to it.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class CamManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> cameras;
    std::vector<engine::Ref<engine::Animator>> caman;  // bool "cam"
    engine::Ref<engine::Object> ui_1, ui_tab;          // interface with the monitor down / up
    engine::Ref<engine::Object> cam_1, cam_tab;        // view with the monitor down / up
    engine::Ref<engine::AudioSource> aud;
    std::vector<std::string> clips;  // 0 opening, 1 closing, 2 switching
    engine::Ref<engine::Object> noise;
    std::vector<engine::Ref<engine::Object>> scream;  // hidden at every camera switch
    bool allowInteractions = true;

    void Open();
    void Close();
    void ToggleCamera(int index, bool action);
    void DisableAllCameras();

    void start() override;

  private:
    engine::Routine opening();
    void playClip(std::size_t which);
};

}  // namespace office
