#include "scenes/shared/touch_controls.h"

namespace scenes {

engine::OnScreenJoystick& makeJoystick(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       Placement at, float range) {
    engine::Object& ring = makeImage(scene, parent, name, at, kTouchRing);
    engine::Object& thumb = makeImage(scene, ring, name + "Handle",
                                      {.anchor = {0.5f, 0.5f}, .size = at.size * 0.43f}, kTouchThumb);
    thumb.getComponent<engine::Image>()->raycastTarget = false;
    auto& stick = ring.addComponent<engine::OnScreenJoystick>();
    stick.handleRange = range;
    stick.handle = thumb.getComponent<engine::RectTransform>();
    return stick;
}

first_person::TouchField& makeDragArea(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::Object& o = scene.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretch(anchorMin, anchorMax);
    o.addComponent<engine::Image>().color = glm::vec4(0.f);
    return o.addComponent<first_person::TouchField>();
}

}  // namespace scenes
