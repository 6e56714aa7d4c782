// The telephone message's "mute call" button: shown while the message plays, it stops the
// message when pressed (a player who has heard it before skips it). It changes nothing but
// the telephone's own sound; the night runs on as it would after the message had ended.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class CallMute : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> voice;  // the telephone (CCTV.telehp_aud)
    engine::Ref<engine::Object> button;      // shown only while the voice plays

    void start() override;
    void update() override;
    // The button's click.
    void muteCall();

  private:
    bool shown_ = false;  // what the button shows; read from it at start
};

}  // namespace office
