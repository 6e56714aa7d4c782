/*
 * Each late update compares the room's camPos with the last one applied, writing to the canvas
 * group only on a change.
 */
#include "scenes/office/view_station_panel.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "office_night/room_controls.h"

namespace scenes {

void ViewStationPanel::lateUpdate() {
    // A later edit to directions takes effect only when camPos next changes.
    if (!group || !room || room->camPos == shownFor_) return;
    shownFor_ = room->camPos;
    const bool seen = std::find(directions.begin(), directions.end(), shownFor_) != directions.end();
    group->alpha = seen ? 1.f : 0.f;
    group->interactable = seen;
    group->blocksRaycasts = seen;
}

}  // namespace scenes
