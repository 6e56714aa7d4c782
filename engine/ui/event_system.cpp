/*
 * Before each update processTouches() turns the input's touches into pointer events. A touch that
 * begins is hit-tested, and the nearest object at or above the hit that takes pointer events is
 * stored in pressed_ under the finger's id. Later phases of that finger go to the stored object,
 * wherever the finger is, until it ends or is cancelled.
 */
#include "engine/ui/event_system.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_order.h"

namespace engine {

EventSystem& EventSystem::of(Runtime& runtime) {
    if (EventSystem* e = runtime.services().find<EventSystem>()) return *e;
    EventSystem& e = runtime.services().provide(std::make_shared<EventSystem>(runtime));
    Input::of(runtime);  // input state must be ready before pointer dispatch
    runtime.beforeUpdate.add([&e] { e.processTouches(); });
    return e;
}

bool receivesPointerEvents(const Object& object) {
    for (const auto& c : object.components())
        if (c->handlesPointerEvents() && c->isActiveAndEnabled()) return true;
    return false;
}

Object* EventSystem::hitTest(glm::vec2 screenPosition) const {
    const auto order = collectUiDrawOrder(runtime_.scene());
    const glm::vec2 screen = screenSize();
    // Walks the draw order backwards, so that what is drawn last, on top, is hit first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget) continue;
        const Object& o = g.object();
        if (!groupsBlockRaycasts(o)) continue;
        const glm::vec2 p = it->canvas->screenToCanvas(screenPosition, screen);
        if (layoutRectOf(o).contains(p)) return &const_cast<Object&>(o);
    }
    return nullptr;
}

namespace {
// The hit graphic is often a child, such as a label, so the search climbs to the first object that
// listens.
Object* handlerFor(Object* hit) {
    for (Object* o = hit; o; o = o->parent())
        if (receivesPointerEvents(*o)) return o;
    return nullptr;
}

template <class Fn>
void send(Object& target, Fn fn) {
    // Copy: a handler may add components or destroy the object.
    std::vector<Component*> targets;
    for (const auto& c : target.components())
        if (c->handlesPointerEvents() && c->isActiveAndEnabled()) targets.push_back(c.get());
    Ref<Object> alive(target);
    for (Component* c : targets) {
        if (!alive) return;
        fn(*c);
    }
}

glm::vec2 toCanvas(const Object& o, glm::vec2 screen) {
    const Canvas* c = o.getComponentInParent<Canvas>(true);
    return c ? c->screenToCanvas(screen, screenSize()) : screen;
}
}  // namespace

void EventSystem::processTouches() {
    const Input& in = Input::of(runtime_);
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began) {
            Object* target = handlerFor(hitTest(t.position));
            if (!target) continue;
            const glm::vec2 cp = toCanvas(*target, t.position);
            // Held as a Ref, so a target destroyed during the press is noticed in a later frame
            // instead of being used.
            pressed_[t.fingerId] = Press{Ref<Object>(target), cp};
            PointerEvent e{t.fingerId, cp, {0.f, 0.f}, cp, target};
            send(*target, [&](Component& c) { c.onPointerDown(e); });
            continue;
        }
        auto it = pressed_.find(t.fingerId);
        // A finger that began where nothing listens has no entry, and the rest of its touch is
        // ignored.
        if (it == pressed_.end()) continue;
        Object* target = it->second.target.get();
        if (!target) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pressed_.erase(it);
            continue;
        }
        const glm::vec2 cp = toCanvas(*target, t.position);
        const Canvas* canvas = target->getComponentInParent<Canvas>(true);
        // A movement needs only the y flip and the scale, not the screen height: (10, 20) pixels
        // at scale 2 become (5, -10).
        const glm::vec2 delta =
            canvas ? t.deltaPosition * glm::vec2(1.f, -1.f) / canvas->scaleFactor(screenSize())
                   : t.deltaPosition;
        PointerEvent e{t.fingerId, cp, delta, it->second.pressPosition, target};
        if (t.phase == TouchPhase::Moved) {
            send(*target, [&](Component& c) { c.onDrag(e); });
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The event above has already copied the press position, so the entry can go before
            // handlers run.
            pressed_.erase(it);
            // Decided before onPointerUp, whose handlers may change the layout. Releasing over
            // another child of the same target still counts; a cancelled touch never clicks.
            const bool over = t.phase == TouchPhase::Ended && handlerFor(hitTest(t.position)) == target;
            send(*target, [&](Component& c) { c.onPointerUp(e); });
            if (over && Ref<Object>(target)) send(*target, [&](Component& c) { c.onPointerClick(e); });
        }
    }
}

}  // namespace engine
