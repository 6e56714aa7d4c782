/*
 * Puts the text found for a key into the label on the same object, taking that label at each
 * enabling, or inside Apply if none is held yet.
 */
#include "localization/text_localization.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "localization/localization.h"

namespace localization {

void TextLocalization::Apply(const std::string& value) {
    if (!text) text = getComponent<engine::Text>();
    if (!text) {
        engine::log::warn("localized label '", name(), "' has no text label on its object; key <", key, ">");
        return;
    }
    text->text = value;
}

void TextLocalization::onEnable() {
    text = getComponent<engine::Text>();
    Apply(Localization::Find(key));
}

}  // namespace localization
