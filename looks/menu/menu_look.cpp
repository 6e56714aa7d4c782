#include "looks/menu/menu_look.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models.h"

namespace looks {
namespace {}  // namespace

void MenuLook::lateUpdate() {
    if (!bulb) return;
    const auto t = static_cast<float>(scene().time().unscaledTime());
    // Two beating sines and a rare dropout read as a failing bulb, not as a pulse.
    const float wobble = 0.85f + 0.1f * std::sin(t * 7.3f) + 0.05f * std::sin(t * 23.f);
    const bool dropout = std::fmod(t, 4.7f) > 4.5f;
    bulb->intensity = baseIntensity * (dropout ? 0.15f : wobble);
}

void attachMenuLook(engine::Scene& scene) {
    if (scene.findByName("MenuLook")) return;
    scene.build([&] {
        engine::Object& root = scene.createObject("MenuLook");
        auto& look = root.addComponent<MenuLook>();
        const engine::Material wall =
            engine::makeMaterial({0.3f, 0.31f, 0.28f, 1.f}, engine::TexturePattern::Bricks, 2.f);
        const auto box = engine::sharedBox();
        engine::addPart(scene, root, "Floor", box, {0.f, -0.05f, 3.f}, {10.f, 0.1f, 10.f},
                        engine::makeMaterial({0.35f, 0.3f, 0.26f, 1.f}, engine::TexturePattern::Wood, 3.f));
        // The back wall with a doorway in the middle, where the figure waits.
        engine::addPart(scene, root, "WallLeft", box, {-3.f, 1.5f, 6.f}, {5.f, 3.f, 0.2f}, wall);
        engine::addPart(scene, root, "WallRight", box, {3.f, 1.5f, 6.f}, {5.f, 3.f, 0.2f}, wall);
        engine::addPart(scene, root, "WallTop", box, {0.f, 2.65f, 6.f}, {1.f, 0.7f, 0.2f}, wall);
        engine::Object& door = engine::buildDoor(scene, root, {1.f, 2.3f});
        door.transform().setLocalPosition({0.f, 0.f, 6.f});
        if (engine::Object* hinge = door.findChild("Hinge"))
            hinge->transform().setLocalEulerAngles({0.f, -70.f, 0.f});
        engine::FigureStyle style;
        style.body = {0.18f, 0.13f, 0.1f, 1.f};
        style.height = 2.05f;
        style.bulk = 1.25f;
        engine::Object& figure = engine::buildFigure(scene, root, style, "MenuFigure");
        figure.transform().setLocalPosition({0.f, 0.f, 6.6f});
        figure.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        engine::Object& lamp =
            engine::buildLamp(scene, root, {1.f, 0.7f, 0.45f}, look.baseIntensity, 6.f, false);
        lamp.transform().setLocalPosition({1.6f, 2.6f, 4.5f});
        look.bulb = lamp.findChild("Light")->getComponent<engine::Light>();
        engine::Object* eye = scene.findByName("MenuCamera");
        if (!eye) eye = &scene.createObject("MenuCamera", &root);
        if (!eye->getComponent<engine::Camera>()) {
            eye->transform().setLocalPosition({0.4f, 1.5f, 0.f});
            eye->transform().setLocalEulerAngles({2.f, -3.f, 0.f});
            auto& cam = eye->addComponent<engine::Camera>();
            cam.fieldOfView = 55.f;
            cam.ambient = {0.04f, 0.04f, 0.05f};
            cam.fogStart = 3.f;
            cam.fogEnd = 12.f;
        }
    });
}

}  // namespace looks
