// UI helpers for scenes whose labels follow the language: a label or a button whose
// caption carries a TextLocalization with its text-table key, and the palette the
// menu, ending and night overlays share (dark, desaturated, with a blood-red accent).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::palette {
inline constexpr glm::vec4 background{0.03f, 0.025f, 0.03f, 1.f};
inline constexpr glm::vec4 panel{0.07f, 0.06f, 0.065f, 0.94f};
inline constexpr glm::vec4 button{0.16f, 0.12f, 0.12f, 0.95f};
inline constexpr glm::vec4 accent{0.62f, 0.07f, 0.06f, 1.f};
inline constexpr glm::vec4 text{0.88f, 0.86f, 0.8f, 1.f};
inline constexpr glm::vec4 dimText{0.6f, 0.58f, 0.55f, 1.f};
inline constexpr glm::vec4 title{0.8f, 0.1f, 0.08f, 1.f};
}  // namespace scenes::palette

namespace scenes {

// Adds a TextLocalization for key to the label's object; returns the label.
engine::Text& localize(engine::Text& label, std::string key);
engine::Text& makeLocalizedLabel(engine::Scene& scene, engine::Object& parent, std::string name, Placement at,
                                 std::string key, float fontSize = 40.f, glm::vec4 color = palette::text);
// A button whose caption (the child "<name>Caption") shows the text of key.
engine::Button& makeLocalizedButton(engine::Scene& scene, engine::Object& parent, std::string name,
                                    Placement at, std::string key, glm::vec4 color = palette::button);
// Hidden at build: a panel that a button opens.
engine::Object& makeHiddenPanel(engine::Scene& scene, engine::Object& parent, std::string name,
                                glm::vec4 color = palette::panel);

}  // namespace scenes
