/*
 * Passes an animation event on to the hero's controller, which it looks up once and then keeps in
 * playerController until that reference reads as empty.
 */
#include "food_hazards/vomit_animation_event_proxy.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "village_night/third_person_controller.h"

namespace food {

namespace {
constexpr EditorField kFields[] = {
    {"playerController", "",
     "Контроллер на корневом объекте игрока. Если не назначен, будет найден в родителях."},
};
}  // namespace

std::span<const EditorField> VomitAnimationEventProxy::editorFields() {
    return kFields;
}

village::ThirdPersonController* VomitAnimationEventProxy::resolve() {
    if (!playerController) {
        // Parents come first, so a model under its own hero finds that one before the global
        // Instance is tried.
        playerController = object().getComponentInParent<village::ThirdPersonController>();
        if (!playerController) playerController = village::ThirdPersonController::Instance();
    }
    return playerController.get();
}

void VomitAnimationEventProxy::awake() {
    resolve();
}

void VomitAnimationEventProxy::Reset() {
    // Assigns even when nothing is found, which clears an earlier reference; resolve() can still
    // fall back to Instance later.
    playerController = object().getComponentInParent<village::ThirdPersonController>();
}

void VomitAnimationEventProxy::EndVomit() {
    if (village::ThirdPersonController* hero = resolve()) {
        hero->EndVomit();
        return;
    }
    engine::log::warn("VomitAnimationEventProxy: ThirdPersonController не найден.", " (", object().name(),
                      ")");
}

}  // namespace food
