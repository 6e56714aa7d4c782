// The office night's guide ("How to play"): a page over the whole night that says how
// the night is played, section by section, each with a swatch in the colour the night
// gives that thing on screen. It opens from the tutorial button (night 1) and from the
// pause panel (every night); while it is open the night is paused, and its close
// button (or Escape) shuts it. Opened from the pause panel, closing it goes back to the
// pause panel with the night still paused; opened in play, closing it resumes.
//
// Its sections say what to tap to a player of fingers (the mouse among them) and name the
// keys to one who used a key or a pad last (scenes::TextForDevice on each section's text).
//
// Named objects: "GuideCanvas" > "GuidePanel" > "GuideTitle", "GuideHeading<n>",
// "GuideBody<n>", "GuideIcon<n>", "GuideCloseButton"; the controller is on the panel's
// canvas ("OfficeGuide").
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace scenes {

class OfficeGuide : public engine::Component {
  public:
    static engine::Ref<OfficeGuide> instance;

    engine::Ref<engine::Object> panel;

    void open();
    void close();
    void toggle();
    bool isOpen() const;

    void awake() override;
    void onDestroy() override;

  private:
    bool pausedByGuide_ = false;
};

// Builds the guide on a canvas of its own above every other of the night's interfaces
// but the end screens; returns the controller.
OfficeGuide& buildOfficeGuide(engine::Scene& scene);

// How many sections the guide has (cameras, hiding, feeding, the cucumber, the
// kitchen, water, the music box, Gena, the power).
inline constexpr int kGuideSections = 9;

}  // namespace scenes
