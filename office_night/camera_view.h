// One security camera of the house: the camera, the roaming enemy's figure at this
// camera with the spots it may stand on, and a listener and a source for the camera's
// own sounds (played, seven times in ten, when the camera comes up on the monitor).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class CameraView : public engine::Component {
  public:
    engine::Ref<engine::Component> camera;  // enabled only while this camera is shown
    engine::Ref<engine::Object> gromdalObject;
    std::vector<engine::Ref<engine::Object>> enemyTransforms;  // spots: position and rotation
    engine::Ref<engine::AudioListener> audList;
    std::vector<std::string> clips;  // night 1 draws from the first four
    engine::Ref<engine::AudioSource> audS;

    bool GromdalVisible() const;
    void GromdalVisible(bool visible);
    engine::Component* Camera() const { return camera.get(); }
    bool cameraEnabled() const;

    // Listener on and a chance of a sound while the camera is shown; listener off otherwise.
    void audchek();
    void ChangeGromdalPose();

    void start() override;

  private:
    engine::Routine hah();
};

}  // namespace office
