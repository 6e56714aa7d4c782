// A scripted player's fingers, as a touch screen gives them: a thumb held on an
// on-screen joystick, pushed to a direction (rounded to eighths and moved only when it
// changes, so a recorded walk holds a few touch events a second), lifted at rest; and
// taps on a UI control's centre (a finger down and up in one frame). Positions are the
// window's pixels of the control's canvas, so the game's own pointer dispatch decides.
#pragma once

#include <glm/glm.hpp>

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
    return canvas->canvasToScreen(engine::layoutRectOf(control).center(), engine::screenSize());
}

// A tap with finger `finger` on the control's centre.
inline void tapControl(engine::Runtime& runtime, const engine::Object& control, int finger) {
    engine::Input& in = engine::Input::of(runtime);
    const glm::vec2 at = screenCentre(control);
    in.touchDown(finger, at);
    in.touchUp(finger, at);
}

class TouchThumb {
  public:
    explicit TouchThumb(int finger) : finger_(finger) {}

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
            if (down_) in.touchUp(finger_, centre);
            down_ = false;
            return;
        }
        if (!down_) in.touchDown(finger_, centre);
        down_ = true;
        const engine::Canvas* canvas = stick.object().getComponentInParent<engine::Canvas>(true);
        const float scale = canvas ? canvas->scaleFactor(engine::screenSize()) : 1.f;
        // Screen y grows downwards; the stick's up is the canvas's.
        in.touchMove(finger_, centre + glm::vec2(q.x, -q.y) * stick.handleRange * scale);
    }

  private:
    int finger_;
    bool down_ = false;
    glm::vec2 sent_{0.f};
};

}  // namespace players
