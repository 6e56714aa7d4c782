/*
 * Sorts the enabled canvases, then walks each one's objects and appends their graphics to a shared
 * list, so the entries of one canvas stay together.
 */
#include "engine/ui/ui_order.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
void visit(const Object& o, const Canvas& canvas, std::vector<UiDrawItem>& out) {
    // An inactive or dying object hides its whole subtree.
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    // A nested canvas draws with its own order, not inside its parent's.
    if (const Canvas* c = o.getComponent<Canvas>(); c && c != &canvas) return;
    // A disabled graphic drops only itself; its children are still visited. Nested canvases were
    // turned away above because they get a walk of their own, and would otherwise be listed twice.
    for (const Graphic* g : o.getComponents<Graphic>())
        if (g->enabled()) out.push_back({&canvas, g});
    for (const Object* child : o.children()) visit(*child, canvas, out);
}
}  // namespace

std::vector<UiDrawItem> collectUiDrawOrder(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : scene.components<Canvas>())
        if (c->enabled() && Scene::isFindable(*c)) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> out;
    for (const Canvas* c : canvases) visit(c->object(), *c, out);
    return out;
}

}  // namespace engine
