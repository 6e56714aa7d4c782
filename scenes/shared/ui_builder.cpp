/*
 * Turns one call into a ready UI object: it is created in the scene, given a RectTransform and
 * whatever graphic it needs, and returned by reference for further setup. Larger pieces are made
 * from smaller ones, a button from an image and a label. A button's caption is tied to it by name
 * alone, which is how its font can be changed later.
 */
#include "scenes/shared/ui_builder.h"

namespace scenes {

engine::Object& makeCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::Object& o = scene.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

engine::Object& makePanel(engine::Scene& scene, engine::Object& parent, std::string name, glm::vec4 color) {
    engine::Object& o = scene.createObject(std::move(name), &parent);
    o.addComponent<engine::RectTransform>().stretch();
    // At alpha 0 no Image is added at all, so a caller who wants a clear panel with a graphic adds
    // one itself.
    if (color.a > 0.f) o.addComponent<engine::Image>().color = color;
    return o;
}

engine::Object& makeImage(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                          glm::vec4 color) {
    engine::Object& o = scene.createObject(std::move(name), &parent);
    o.addComponent<engine::RectTransform>().fixed(at.anchor, at.position, at.size);
    o.addComponent<engine::Image>().color = color;
    return o;
}

engine::Text& makeLabel(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                        std::string text, float fontSize, glm::vec4 color) {
    engine::Object& o = scene.createObject(std::move(name), &parent);
    o.addComponent<engine::RectTransform>().fixed(at.anchor, at.position, at.size);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::Button& makeButton(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                           std::string caption, glm::vec4 color) {
    // The name is copied here, not moved, because the caption's name is still to be made from it.
    engine::Object& o = makeImage(scene, parent, name, at, color);
    auto& b = o.addComponent<engine::Button>();
    // The caption box is as large as the button, and its font follows the height: 180 units give
    // 81.
    makeLabel(scene, o, name + "Caption", {{0.5f, 0.5f}, {0.f, 0.f}, at.size}, std::move(caption),
              at.size.y * 0.45f);
    return b;
}

CaptionedNumber makeCaptionedNumber(engine::Scene& scene, engine::Object& parent, std::string captionName,
                                    std::string numberName, const CaptionedRow& row, std::string caption,
                                    std::string number) {
    constexpr float kGap = 5.f;  // half the space between the caption and the number
    // Positions are box centres, hence the half widths: with x 0 and the default widths the
    // caption spans -205 to -5 and the number 5 to 105.
    const float captionX = row.x - kGap - row.captionWidth * 0.5f;
    const float numberX = row.x + kGap + row.numberWidth * 0.5f;
    engine::Text& c = makeLabel(scene, parent, std::move(captionName),
                                {row.anchor, {captionX, row.y}, {row.captionWidth, row.height}},
                                std::move(caption), row.captionFont);
    c.align = engine::TextAlign::Right;
    engine::Text& n = makeLabel(scene, parent, std::move(numberName),
                                {row.anchor, {numberX, row.y}, {row.numberWidth, row.height}},
                                std::move(number), row.numberFont);
    n.align = engine::TextAlign::Left;
    return {c, n};
}

void captionSize(engine::Button& button, float fontSize) {
    // Relies on the name makeButton gave the caption: if the button was renamed since, nothing is
    // found and the size stays.
    if (engine::Object* c = button.object().findChild(button.object().name() + "Caption"))
        if (auto* text = c->getComponent<engine::Text>()) text->fontSize = fontSize;
}

}  // namespace scenes
