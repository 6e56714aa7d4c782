// Small helpers the scene builders use to lay out UI in 1920x1080 reference units:
// a canvas, panels, labels and buttons with their RectTransforms set in one call.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

struct Placement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.f, 0.f};  // from the anchor, reference units
    glm::vec2 size{200.f, 80.f};
};

engine::Object& makeCanvas(engine::Scene& scene, std::string name, int sortingOrder = 0);
// A full-size (stretched) child panel; colour alpha 0 gives an invisible grouping node.
engine::Object& makePanel(engine::Scene& scene, engine::Object& parent, std::string name,
                          glm::vec4 color = {0, 0, 0, 0});
engine::Object& makeImage(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                          glm::vec4 color);
engine::Text& makeLabel(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                        std::string text, float fontSize = 40.f, glm::vec4 color = {0.9f, 0.9f, 0.85f, 1.f});
// A button with a background image and a centred caption.
engine::Button& makeButton(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                           std::string caption, glm::vec4 color = {0.18f, 0.16f, 0.16f, 0.92f});

// A button's caption at a font size other than the one its height gives.
void captionSize(engine::Button& button, float fontSize);

// A number that a component writes, led by a caption on the same row. The caption is
// right-aligned to end just left of `x` and the number left-aligned from just right of
// it, so the two read as one ("Pies 2") whatever the length of either text.
struct CaptionedRow {
    glm::vec2 anchor{0.f, 1.f};
    float x = 0.f;  // from the anchor: where the caption ends and the number begins
    float y = 0.f;  // from the anchor: the row's centre
    float captionWidth = 200.f;
    float numberWidth = 100.f;
    float height = 40.f;
    float captionFont = 30.f;
    float numberFont = 34.f;
};
struct CaptionedNumber {
    engine::Text& caption;
    engine::Text& number;
};
CaptionedNumber makeCaptionedNumber(engine::Scene& scene, engine::Object& parent, std::string captionName,
                                    std::string numberName, const CaptionedRow& row, std::string caption,
                                    std::string number);

}  // namespace scenes
