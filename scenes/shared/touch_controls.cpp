/*
 * Assembles the play view's thumb controls from UI images under the parent given. Each function
 * returns the component that the caller connects to the player or the night, and none of them
 * reads input itself.
 */
#include "scenes/shared/touch_controls.h"

#include "scenes/shared/localized_ui.h"

namespace scenes {

engine::OnScreenJoystick& makeJoystick(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       Placement at, float range) {
    engine::Object& ring = makeImage(scene, parent, name, at, kTouchRing);
    // The thumb is sized from the ring, so it scales along: a ring 200 across gets a thumb of 86.
    engine::Object& thumb = makeImage(scene, ring, name + "Handle",
                                      {.anchor = {0.5f, 0.5f}, .size = at.size * 0.43f}, kTouchThumb);
    ring.getComponent<engine::Image>()->shape = engine::ImageShape::Ring;
    auto& thumbImage = *thumb.getComponent<engine::Image>();
    thumbImage.shape = engine::ImageShape::Disc;
    thumbImage.raycastTarget = false;
    auto& stick = ring.addComponent<engine::OnScreenJoystick>();
    // The range comes from the caller and is not derived from the ring's size, so a resized ring
    // may need a new one.
    stick.handleRange = range;
    stick.handle = thumb.getComponent<engine::RectTransform>();
    return stick;
}

engine::Button& makeThumbButton(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                Placement at, const std::string& key, float captionFont) {
    engine::Button& b = makeLocalizedButton(scene, parent, name, at, key, kTouchButton);
    // Held, it lights up and turns nearly solid: the thumb sees that it took.
    b.pressedColor = {2.4f, 2.2f, 2.f, 1.4f};
    // The caption is found by the name makeLocalizedButton() gives it; if that naming changed, the
    // font size would silently stay at the default.
    if (engine::Object* caption = b.object().findChild(name + "Caption"))
        caption->getComponent<engine::Text>()->fontSize = captionFont;
    return b;
}

first_person::TouchField& makeDragArea(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::Object& o = scene.createObject(name, &parent);
    // Anchors are fractions of the parent, so {0, 0} to {0.5, 1} covers its left half at any
    // screen size.
    o.addComponent<engine::RectTransform>().stretch(anchorMin, anchorMax);
    o.addComponent<engine::Image>().color = glm::vec4(0.f);
    return o.addComponent<first_person::TouchField>();
}

}  // namespace scenes
