// The ending's visuals, attached after the ending scene is built: the office at the
// end of it all, seen from the doorway. The good ending shows it at dawn (a pale sky
// in the window, warm light on the empty chair); the bad ending keeps it dark, with
// the enemy standing by the desk under a dying red bulb. Which one follows the
// scene's own panels ("HappyEnd" / "BadEnd", whichever is shown). The panels are
// made translucent so the room shows through, dark enough behind their title and
// text to keep both readable. Idempotent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/render/fwd.h"

namespace looks {

class EndingLook : public engine::Component {
  public:
    engine::Ref<engine::Object> happyPanel, badPanel;  // the scene's
    engine::Ref<engine::Object> dawn, dread;           // the look's two sets
    engine::Ref<engine::Light> redBulb;

    void lateUpdate() override;
};

void attachEndingLook(engine::Scene& scene);

}  // namespace looks
