// A localized label: the component on a text label that shows the current language's
// text for its key, written when it is enabled (first activation and every later one)
// and whenever the text-table singleton applies all labels (scene load, language change).
//
// The engine has one kind of text label; RichTextLocalization is the same component
// for labels authored as rich text, applied before the plain ones.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace localization {

class TextLocalization : public engine::Component {
  public:
    TextLocalization() = default;
    explicit TextLocalization(std::string key) : key(std::move(key)) {}

    engine::Ref<engine::Text> text;  // the label of this object, taken when enabled
    std::string key;

    const std::string& Key() const { return key; }
    // Writing the key does not refresh the label.
    void setKey(std::string value) { key = std::move(value); }
    void Apply(const std::string& value);

    void onEnable() override;
};

class RichTextLocalization : public TextLocalization {
  public:
    using TextLocalization::TextLocalization;
};

}  // namespace localization
