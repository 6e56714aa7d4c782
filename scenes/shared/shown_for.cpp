#include "scenes/shared/shown_for.h"

#include "engine/core/object.h"

namespace scenes {

void HideAfter::onEnable() {
    startRoutine(hideLater());
}

// Deactivating the object stops this routine, so a caption shown again starts afresh.
engine::Routine HideAfter::hideLater() {
    co_await engine::WaitSeconds{seconds};
    object().setActive(false);
}

void HideWhen::update() {
    if (condition && condition()) object().setActive(false);
}

}  // namespace scenes
