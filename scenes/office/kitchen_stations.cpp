#include "scenes/office/kitchen_stations.h"

#include "office_night/pirozhok.h"

namespace scenes {

namespace {

void showPanel(const engine::Ref<engine::CanvasGroup>& group, bool seen) {
    if (!group) return;
    group->alpha = seen ? 1.f : 0.f;
    group->interactable = seen;
    group->blocksRaycasts = seen;
}

}  // namespace

void KitchenStations::lateUpdate() {
    const bool shaping = kitchen && kitchen->lepka;
    const bool chopping = kitchen && kitchen->rubka;
    // A start moves the player to its station; an end sends him to the other one if its
    // work still runs, else to neither.
    if (chopping && !wasChopping_)
        inView_ = KitchenStation::Block;
    else if (shaping && !wasShaping_)
        inView_ = KitchenStation::Table;
    if (inView_ == KitchenStation::Block && !chopping)
        inView_ = shaping ? KitchenStation::Table : KitchenStation::None;
    else if (inView_ == KitchenStation::Table && !shaping)
        inView_ = chopping ? KitchenStation::Block : KitchenStation::None;
    wasShaping_ = shaping;
    wasChopping_ = chopping;
    if (applied_ && shown_ == inView_) return;
    applied_ = true;
    shown_ = inView_;
    showPanel(table, inView_ != KitchenStation::Block);
    showPanel(block, inView_ != KitchenStation::Table);
}

}  // namespace scenes
