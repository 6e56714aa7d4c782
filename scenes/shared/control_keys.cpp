/*
 * Chooses a hint's wording by the device last used and writes the key names into it.
 * textForDevice() finds the keys' entry and passes it through withControlKeys(); if any piece is
 * missing, it falls back to the plain text. TextForDevice asks again only when the device or
 * language has changed.
 */
#include "scenes/shared/control_keys.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "localization/localization.h"
#include "localization/text_localization.h"
#include "localization/text_table.h"

namespace scenes {

std::optional<std::string> withControlKeys(std::string_view text, const ControlKeys& keys) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // With no opening brace left, close becomes npos too, so one test ends the loop for both a
        // finished text and an unclosed brace.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        // Calling an empty std::function would throw, so an unset keysOf counts as no key.
        const std::string names = keys.keysOf ? keys.keysOf(text.substr(open + 1, close - open - 1)) : "";
        if (names.empty()) return std::nullopt;
        out.append(text.substr(at, open - at)).append(names);
        // In "Press {Hide} now" the braces are at 6 and 11, so the name is "Hide" and the scan
        // resumes at 12.
        at = close + 1;
    }
    return out.append(text.substr(at));
}

std::string textForDevice(engine::Runtime& runtime, std::string_view key) {
    const ControlKeys* keys = runtime.services().find<ControlKeys>();
    const localization::Localization* l = localization::Localization::Instance();
    const localization::TextTable* table = l ? l->currentTextTable() : nullptr;
    if (keys && table && engine::Input::of(runtime).lastDevice() == engine::InputDevice::KeysAndPads)
        if (const std::string* text = table->find(std::string(key) + "_keys"))
            if (auto named = withControlKeys(*text, *keys)) return *named;
    return localization::Localization::Find(key);
}

void TextForDevice::lateUpdate() {
    const localization::Localization* l = localization::Localization::Instance();
    const Written now{engine::Input::of(scene().runtime()).lastDevice(),
                      l ? l->language() : localization::Language::English};
    if (written_ == now) return;
    // Recorded before the label is checked, so a label without a key is not tried again until the
    // device or language changes or this is enabled anew.
    written_ = now;
    const auto* localized = object().getComponent<localization::TextLocalization>();
    auto* text = object().getComponent<engine::Text>();
    if (localized && text && !localized->Key().empty())
        text->text = textForDevice(scene().runtime(), localized->Key());
}

}  // namespace scenes
