#include "localization/turn_phone_card.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace localization {

void TurnPhoneCard::awake() {
    follow();
}

void TurnPhoneCard::update() {
    follow();
}

void TurnPhoneCard::onDestroy() {
    if (!holding_) return;
    // The scene goes (a scene change, or the game closing): the next scene's card holds
    // again if the screen is still upright.
    holding_ = false;
    engine::Runtime& runtime = scene().runtime();
    runtime.time().setHeld(false);
    if (auto* in = runtime.services().find<engine::Input>()) in->setHeld(false);
    if (auto* audio = runtime.services().find<engine::AudioBackend>()) audio->setHeld(false);
}

void TurnPhoneCard::follow() {
    const glm::vec2 screen = engine::screenSize();
    setHolding(screen.y > screen.x);
}

void TurnPhoneCard::setHolding(bool hold) {
    if (hold == holding_) {
        if (card && card->activeSelf() != hold) card->setActive(hold);
        return;
    }
    holding_ = hold;
    engine::Runtime& runtime = scene().runtime();
    runtime.time().setHeld(hold);
    engine::AudioBackend::of(runtime).setHeld(hold);
    // A thumb on the stick or a held button as the phone turns: let go, as if lifted; a
    // key, a pad or the mouse's look reach nothing under the card either.
    engine::Input& in = engine::Input::of(runtime);
    in.setHeld(hold);
    if (hold) in.cancelAllTouches();
    if (card) card->setActive(hold);
    engine::log::info(hold ? "the screen is upright: the game waits for the phone to turn"
                           : "the screen is wide again: the game goes on");
}

}  // namespace localization
