// Working the on-screen controls without a pointer: the game controller's D-pad (and
// Tab on the keyboard) moves a focus frame between the controls that carry a
// focusable KeyShortcut and would take a finger now; the controller's A button (or Enter)
// works the focused control as its own shortcut would, holding it while held (hide,
// wind the music box).
//
// The focus appears with the first navigation press, on the first `preferred` control
// that is available (a scene lists its main control first), without working it. When
// the focused control goes away (its panel closed) the focus moves to the preferred
// one again; a touch or a mouse press hides it until the next navigation press.
//
// One per scene, on an object of its own; the frame is four bars on a canvas above
// every other, never hit by pointers. Positions are canvas reference units (y up).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class KeyShortcut;
class Object;

class FocusNavigator : public Component {
  public:
    std::vector<std::string> preferred;  // object names, most preferred first
    Ref<KeyShortcut> focused;            // empty while no focus is shown

    // The controls that could be focused now, one per object, in scene order.
    std::vector<KeyShortcut*> candidates() const;

    void awake() override;
    void update() override;
    void lateUpdate() override;  // places the frame after this frame's panel changes

  private:
    void focusPreferred(const std::vector<KeyShortcut*>& available);
    std::vector<Ref<Object>> bars_;
    bool shown_ = false;
};

// The index of the rect to move to from rect `from` in direction (a unit vector,
// canvas units, y up): the nearest one ahead, sideways distance counting double;
// -1 when nothing lies ahead. Pure, for the navigator and its tests.
int pickInDirection(const std::vector<Rect>& rects, int from, glm::vec2 direction);

}  // namespace engine
