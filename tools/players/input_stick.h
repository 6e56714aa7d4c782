// A scripted player's thumb on the movement stick, as input: the direction goes to
// Input's "Horizontal" and "Vertical" axes (what the game's stick and keys feed),
// rounded to eighths and sent only when it changes, so a recording of a walk holds a
// few axis events a second rather than one every frame.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace players {

class InputStick {
  public:
    void set(engine::Runtime& runtime, glm::vec2 direction) {
        const glm::vec2 q = glm::round(direction * 8.f) / 8.f;
        if (q == sent_) return;
        sent_ = q;
        engine::Input& in = engine::Input::of(runtime);
        in.setAxis("Horizontal", q.x);
        in.setAxis("Vertical", q.y);
    }

  private:
    glm::vec2 sent_{0.f};
};

}  // namespace players
