/*
 * Each function walks from the object up through its parents and combines the enabled groups it
 * meets, with disabled groups counting as absent.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace engine {

float effectiveAlpha(const Object& object) {
    // Starts at 1, the result without groups; two nested groups at 0.5 give 0.25.
    float a = 1.f;
    for (const Object* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool groupsInteractable(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool groupsBlockRaycasts(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
