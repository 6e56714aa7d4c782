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
// What an image draws of its rect: the whole rect, the ellipse inside it, or a ring
// along that ellipse's edge (an on-screen joystick). Hits still take the whole rect.
enum class ImageShape { Rect, Disc, Ring };

class Image : public Graphic {
  public:
    std::string sprite;  // name of a generated texture; empty draws a flat colour
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    ImageShape shape = ImageShape::Rect;  // a Disc or a Ring is drawn whole, whatever the fill
    float ringWidth = 0.1f;               // of a Ring, as a share of the rect's shorter side, 0..0.5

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
