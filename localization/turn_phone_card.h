// Landscape is the game's orientation. While the screen is taller than wide (a phone
// held upright, a desktop window made tall), the card asks the player to turn it, and
// the game is held under it: time stands still, real time too (engine::Time::setHeld:
// no timer, fade or mini-game runs on), the sound stops, and every finger is let go, so
// nothing a thumb held stays held; no key, pad button, axis or mouse look reaches the game
// (engine::Input::setHeld), and what keys and pads held is let go too. Turned back, the game goes on exactly where it stood;
// a pause panel or an end screen that was up is still up (the time scale is not touched).
//
// The card (`card`, covering the screen and taking every tap) shows only then. The
// component checks the screen as it is created, so a scene built upright is held from its
// first frame, and every frame after; it lets go if it is destroyed holding (a scene change).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace localization {

class TurnPhoneCard : public engine::Component {
  public:
    engine::Ref<engine::Object> card;

    bool holding() const { return holding_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void follow();
    void setHolding(bool hold);

    bool holding_ = false;
};

}  // namespace localization
