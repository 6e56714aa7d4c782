#include "scenes/shared/turn_phone_card_ui.h"

#include "localization/turn_phone_card.h"
#include "scenes/shared/localized_ui.h"

namespace scenes {
namespace {

// A phone's outline: a light frame around a dark screen, `size` across (reference units).
void drawPhone(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    engine::Object& frame = makeImage(scene, parent, name, {.position = at, .size = size}, palette::dimText);
    frame.getComponent<engine::Image>()->raycastTarget = false;
    constexpr float kBezel = 14.f;
    engine::Object& glass = makeImage(scene, frame, std::string(name) + "Screen", {.size = size - 2.f * kBezel},
                                      palette::background);
    glass.getComponent<engine::Image>()->raycastTarget = false;
}

}  // namespace

void addTurnPhoneCard(engine::Scene& scene) {
    engine::Object& canvas = makeCanvas(scene, "TurnPhoneCanvas", kTurnPhoneCardOrder);
    auto& watch = canvas.addComponent<localization::TurnPhoneCard>();
    // Opaque and a tap target: nothing of the game shows or answers under it.
    engine::Object& card = makePanel(scene, canvas, "TurnPhoneCard", palette::background);
    card.getComponent<engine::Image>()->raycastTarget = true;
    drawPhone(scene, card, "TurnPhoneUpright", {-230.f, 330.f}, {150.f, 270.f});
    engine::Object& turn =
        makeImage(scene, card, "TurnPhoneTurn", {.position = {0.f, 330.f}, .size = {120.f, 120.f}}, palette::title);
    turn.getComponent<engine::Image>()->shape = engine::ImageShape::Ring;  // a turn, between the two phones
    turn.getComponent<engine::Image>()->raycastTarget = false;
    drawPhone(scene, card, "TurnPhoneSideways", {250.f, 330.f}, {270.f, 150.f});
    makeLocalizedLabel(scene, card, "TurnPhoneText", {.position = {0.f, -40.f}, .size = {820.f, 360.f}},
                       "turn_phone", 62.f);
    watch.card = &card;
    card.setActive(watch.holding());
}

}  // namespace scenes
