// The captions setting of the settings panel: one toggle whose caption says whether
// captions are on. It shows the stored choice at start and stores each change at once;
// the nights read it when they start (VoiceCaptions and the cue captions).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "localization/text_localization.h"

namespace localization {

class CaptionsSett : public engine::Component {
  public:
    engine::Ref<TextLocalization> state;  // the toggle's caption: "On" or "Off"

    bool captionsOn() const { return on_; }
    // The toggle's click: turns captions the other way and stores it.
    void Toggle();

    void start() override;

  private:
    void show();
    bool on_ = false;
};

}  // namespace localization
