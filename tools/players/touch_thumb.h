// A scripted player's fingers, as a touch screen gives them: a thumb held on an
// on-screen joystick, pushed to a direction (rounded to eighths and moved only when it
// changes, so a recorded walk holds a few touch events a second), lifted at rest; and
// taps on a UI control's centre (a finger down and up in one frame). Positions are the
// window's pixels of the control's canvas, so the game's own pointer dispatch decides,
// in whole pixels as a touch screen reports them (a browser's touches are whole CSS
// pixels: the browser tests give the page these very touches).
#pragma once

#include <glm/glm.hpp>
#include <set>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_transform.h"

namespace players {

// The window pixel of a control's centre (nothing without a canvas above it: {0, 0}).
inline glm::vec2 screenCentre(const engine::Object& control) {
    const engine::Canvas* canvas = control.getComponentInParent<engine::Canvas>(true);
    if (!canvas) return glm::vec2(0.f);
    return glm::round(canvas->canvasToScreen(engine::layoutRectOf(control).center(), engine::screenSize()));
}

// The fingers a scripted player holds on the glass, numbered as the platform numbers a
// touch screen's (engine/platform/sdl_input.h): the smallest id from 1 that no held finger
// has. So a recorded run holds the very ids a phone's browser gives the game.
class HeldFingers {
  public:
    static HeldFingers& of(engine::Runtime& runtime) { return runtime.services().obtain<HeldFingers>(); }
    int free() const {
        int id = 1;
        while (held_.count(id)) ++id;
        return id;
    }
    int take() {
        const int id = free();
        held_.insert(id);
        return id;
    }
    void release(int id) { held_.erase(id); }

  private:
    std::set<int> held_;
};

// A tap on the control's centre, by a finger that lands and lifts at once.
inline void tapControl(engine::Runtime& runtime, const engine::Object& control) {
    engine::Input& in = engine::Input::of(runtime);
    const glm::vec2 at = screenCentre(control);
    const int finger = HeldFingers::of(runtime).free();
    in.touchDown(finger, at);
    in.touchUp(finger, at);
}

class TouchThumb {
  public:
    // A hidden stick (its panel gone for a mini-game, a fall) is let go, as a person's
    // thumb comes off the glass; it lands again once the stick is back.
    void set(engine::Runtime& runtime, const engine::OnScreenJoystick& stick, glm::vec2 direction) {
        if (!stick.object().activeInHierarchy()) direction = glm::vec2(0.f);
        const glm::vec2 q = glm::round(direction * 8.f) / 8.f;
        if (q == sent_ && (down_ || q == glm::vec2(0.f))) return;
        sent_ = q;
        engine::Input& in = engine::Input::of(runtime);
        const glm::vec2 centre = screenCentre(stick.object());
        if (q == glm::vec2(0.f)) {
            // A finger comes off where it is (a browser's touch end tells no other place).
            if (down_) {
                in.touchUp(finger_, at_);
                HeldFingers::of(runtime).release(finger_);
            }
            down_ = false;
            return;
        }
        if (!down_) {
            finger_ = HeldFingers::of(runtime).take();
            in.touchDown(finger_, centre);
        }
        down_ = true;
        const engine::Canvas* canvas = stick.object().getComponentInParent<engine::Canvas>(true);
        const float scale = canvas ? canvas->scaleFactor(engine::screenSize()) : 1.f;
        // Screen y grows downwards; the stick's up is the canvas's.
        at_ = glm::round(centre + glm::vec2(q.x, -q.y) * stick.handleRange * scale);
        in.touchMove(finger_, at_);
    }

  private:
    int finger_ = 0;
    bool down_ = false;
    glm::vec2 sent_{0.f};
    glm::vec2 at_{0.f};  // where the finger is while down
};

}  // namespace players
