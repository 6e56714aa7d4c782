// Turns touches into pointer events on UI elements. Each frame (before the update
// step) every touch that began is hit-tested against the active canvases: the
// top-most raycast-target graphic under it (highest canvas sortingOrder, then later
// in the hierarchy) receives onPointerDown; moves send onDrag to the pressed object;
// the end sends onPointerUp, and onPointerClick when it ends over the pressed object.
// Events go to every component of the hit object; when none of them reacts to
// pointers, the parents are tried in turn.
#pragma once

#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Runtime;
class Object;

class EventSystem {
  public:
    // The event system of a runtime, created (and hooked before the update) on first use.
    static EventSystem& of(Runtime& runtime);
    explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

    // The object a pointer at a canvas position would hit, or nullptr.
    Object* hitTest(glm::vec2 screenPosition) const;
    bool pointerOverUi(int pointerId) const { return pressed_.count(pointerId) != 0; }
    void processTouches();

  private:
    struct Press {
        Ref<Object> target;
        glm::vec2 pressPosition;
    };
    Runtime& runtime_;
    std::unordered_map<int, Press> pressed_;
};

// Whether a component of the object overrides the pointer handlers.
bool receivesPointerEvents(const Object& object);

}  // namespace engine
