/*
 * Builds captions that get their words from a text-table key instead of a fixed string. Each
 * helper first calls its plain builder with an empty text, then localize() attaches the component
 * that carries the key.
 */
#include "scenes/shared/localized_ui.h"

#include "localization/text_localization.h"

namespace scenes {

engine::Text& localize(engine::Text& label, std::string key) {
    label.object().addComponent<localization::TextLocalization>(std::move(key));
    return label;
}

engine::Text& makeLocalizedLabel(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                                 std::string key, float fontSize, glm::vec4 color) {
    return localize(makeLabel(scene, parent, std::move(name), at, "", fontSize, color), std::move(key));
}

engine::Button& makeLocalizedButton(engine::Scene& scene, engine::Object& parent, std::string name,
                                    Placement at, std::string key, glm::vec4 color) {
    engine::Button& button = makeButton(scene, parent, name, at, "", color);
    // The caption is looked up by the name makeButton gives it, so both places must build that
    // name alike. With no such child, or no Text on it, the button is returned with an empty
    // caption.
    if (engine::Object* caption = button.object().findChild(name + "Caption"))
        if (auto* text = caption->getComponent<engine::Text>()) {
            text->color = palette::text;
            localize(*text, std::move(key));
        }
    return button;
}

engine::Object& makeHiddenPanel(engine::Scene& scene, engine::Object& parent, std::string name,
                                glm::vec4 color) {
    engine::Object& panel = makePanel(scene, parent, std::move(name), color);
    panel.setActive(false);
    return panel;
}

}  // namespace scenes
