// The card that asks for the phone to be turned (localization/turn_phone_card.h), over
// every scene of the table: a canvas above every other, whose card covers the screen in
// the night's dark, with a phone drawn upright, a ring for the turn, the phone on its side, and the
// request in the player's language ("turn_phone"). Laid out for a screen taller than wide,
// the only one it shows on.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Above the scenes' own canvases and their fades.
inline constexpr int kTurnPhoneCardOrder = 1000;

void addTurnPhoneCard(engine::Scene& scene);

}  // namespace scenes
