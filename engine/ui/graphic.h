// Drawable UI elements: a coloured or textured image with a fill amount, and a text
// label. Both can be hit by pointers when raycastTarget is set.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Graphic : public Component {
  public:
    glm::vec4 color{1.f};  // rgba 0..1
    bool raycastTarget = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;  // name of a generated texture; empty draws a flat colour
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped into 0..1; bars and timers test for exactly 0 or 1.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1.f;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36.f;  // reference units
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

}  // namespace engine
