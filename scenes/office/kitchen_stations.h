// The kitchen's two work stations, the shaping table and the chopping block, each with
// its panel on the office interface (the table's: its hint, "Shaped n", the bar, BAKE,
// "Into the stove"; the block's: its hint, "Chopped n", the bar, STOVE, "Loading the
// stove"). Their work runs side by side, but the player stands at one station at a time:
// the one whose work started last and is still under way. Only that station's panel is
// seen and taken; the other's fades out (opacity 0, its buttons refusing clicks and keys,
// taps passing through) while its work goes on, and comes back when its station is in
// view again or when neither is (the stove, where both end). The office look shows the
// same station's close-up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"

namespace office {
class Pirozhok;
}

namespace scenes {

enum class KitchenStation { None, Table, Block };

class KitchenStations : public engine::Component {
  public:
    engine::Ref<office::Pirozhok> kitchen;
    engine::Ref<engine::CanvasGroup> table, block;  // the two panels' groups

    KitchenStation inView() const { return inView_; }

    // After the routines (which end the work), so the panels and the look's close-up
    // drawn this frame agree with the work as it stands.
    void lateUpdate() override;

  private:
    KitchenStation inView_ = KitchenStation::None;
    bool wasShaping_ = false, wasChopping_ = false;
    KitchenStation shown_ = KitchenStation::None;  // what the panels were last set to
    bool applied_ = false;
};

}  // namespace scenes
