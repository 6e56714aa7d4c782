// A panel of the office interface that belongs to one station of the room (the kitchen's
// water and cucumber shelf): seen and taken only while the view faces one of its
// directions (RoomControls::camPos, -2 to 2), faded out elsewhere (opacity 0, its buttons
// refusing clicks and keys, taps passing through to what lies under its place). So a
// station's controls show only where they act, and the room between them stays clear.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/fwd.h"

namespace office {
class RoomControls;
}

namespace scenes {

class ViewStationPanel : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> group;  // the panel's own
    engine::Ref<office::RoomControls> room;
    std::vector<int> directions;  // the views it is seen from

    // After the turn of this frame, so the panel and the view drawn agree.
    void lateUpdate() override;

  private:
    int shownFor_ = -99;  // the direction last applied
};

}  // namespace scenes
