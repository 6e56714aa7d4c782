/*
 * Builds a small office once, with two alternative sets in it, and then shows one set at a time.
 * attachEndingLook creates the room, both sets and the camera, and stores in the component the
 * references that lateUpdate reads. After that the bad panel alone decides: shown, it brings up
 * the dread set; hidden or absent, the dawn set. The panels are looked up by name during the
 * attach, so they have to exist before it.
 */
#include "looks/ending/ending_look.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/ui/graphic.h"

namespace looks {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;

namespace {

// Takes two opposite corners and turns them into the centre and size that addPart wants: the
// floor, from y -0.1 to 0, gets centre -0.05 and thickness 0.1. A side under 0.01 is raised to
// that, so a part cannot become flat or inverted.
void box(Scene& s, Object& parent, const char* name, glm::vec3 lo, glm::vec3 hi, const Material& m) {
    engine::addPart(s, parent, name, engine::sharedBox(), (lo + hi) * 0.5f,
                    glm::max(hi - lo, glm::vec3(0.01f)), m);
}

// The office in small: floor, three walls, the window, the desk with its TV and the chair.
void buildRoom(Scene& s, Object& root) {
    const Material wall = engine::makeMaterial({0.34f, 0.35f, 0.31f, 1.f}, TexturePattern::Bricks, 2.f);
    box(s, root, "Floor", {-3.f, -0.1f, -1.f}, {3.f, 0.f, 5.f},
        engine::makeMaterial({0.42f, 0.39f, 0.35f, 1.f}, TexturePattern::Tiles, 3.f));
    box(s, root, "Ceiling", {-3.f, 3.f, -1.f}, {3.f, 3.1f, 5.f},
        engine::makeMaterial({0.24f, 0.24f, 0.23f, 1.f}, TexturePattern::Noise));
    box(s, root, "LeftWall", {-3.1f, 0.f, -1.f}, {-3.f, 3.f, 5.f}, wall);
    box(s, root, "RightWall", {3.f, 0.f, -1.f}, {3.1f, 3.f, 5.f}, wall);
    // Four pieces leave an opening from x -1 to 1 and y 1.1 to 2.3; the sky box at z 8 is seen
    // through it.
    box(s, root, "WallBelow", {-3.f, 0.f, 5.f}, {3.f, 1.1f, 5.1f}, wall);
    box(s, root, "WallAbove", {-3.f, 2.3f, 5.f}, {3.f, 3.f, 5.1f}, wall);
    box(s, root, "WallLeftOfWindow", {-3.f, 1.1f, 5.f}, {-1.f, 2.3f, 5.1f}, wall);
    box(s, root, "WallRightOfWindow", {1.f, 1.1f, 5.f}, {3.f, 2.3f, 5.1f}, wall);
    engine::buildDesk(s, root).transform().setLocalPosition({0.f, 0.f, 3.4f});
    Object& tv = engine::buildTelevision(s, root, "", 0.7f);
    tv.transform().setLocalPosition({0.f, 0.78f, 3.45f});
    tv.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
    Object& chair = engine::buildChair(s, root);
    chair.transform().setLocalPosition({0.3f, 0.f, 2.4f});
    chair.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
}

// The sky and both lights hang under the set, so switching that one object off removes them
// together and none of the warm light leaks into the bad ending.
void buildDawn(Scene& s, Object& set) {
    Material sky = engine::makeMaterial({1.f, 0.72f, 0.45f, 1.f});
    sky.unlit = true;
    sky.emission = {0.35f, 0.2f, 0.1f};
    box(s, set, "DawnSky", {-4.f, -1.f, 8.f}, {4.f, 5.f, 8.1f}, sky);
    Object& sun = s.createObject("Sunrise", &set);
    sun.transform().setLocalEulerAngles({18.f, 180.f, 0.f});
    auto& l = sun.addComponent<engine::Light>();
    l.type = engine::LightType::Directional;
    l.color = {1.f, 0.72f, 0.45f};
    l.intensity = 0.8f;
    engine::addPointLight(s, set, "WarmFill", {0.f, 1.9f, 4.4f}, {1.f, 0.7f, 0.45f}, 1.8f, 6.5f);
}

void buildDread(Scene& s, Object& set, EndingLook& look) {
    Material sky = engine::makeMaterial({0.02f, 0.03f, 0.06f, 1.f});
    sky.unlit = true;
    // Fills the same space as the dawn sky, which works because lateUpdate keeps just one of the
    // two sets active.
    box(s, set, "NightSky", {-4.f, -1.f, 8.f}, {4.f, 5.f, 8.1f}, sky);
    engine::FigureStyle style;
    style.body = {0.16f, 0.11f, 0.08f, 1.f};
    style.height = 2.1f;
    style.bulk = 1.3f;
    Object& figure = engine::buildFigure(s, set, style, "EndingFigure");
    figure.transform().setLocalPosition({-1.3f, 0.f, 3.f});
    figure.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
    look.redBulb =
        engine::addPointLight(s, set, "RedBulb", {-0.6f, 2.6f, 2.4f}, {0.9f, 0.15f, 0.1f}, 1.2f, 5.f);
}

// Changes the alpha alone and keeps the panel's own colour; a missing panel, or one without an
// Image, is left as it is.
void dimPanel(Object* panel) {
    if (!panel) return;
    if (auto* image = panel->getComponent<engine::Image>()) image->color.a = 0.55f;
}

}  // namespace

void EndingLook::lateUpdate() {
    // Asks for activity in the hierarchy, so a panel that is on under a hidden parent counts as
    // not shown.
    const bool bad = badPanel && badPanel->activeInHierarchy();
    if (dawn) dawn->setActive(!bad);
    if (dread) dread->setActive(bad);
    if (redBulb) {
        // A bulb about to die: a slow throb with short dropouts, on real time.
        const auto t = static_cast<float>(scene().time().unscaledTime());
        // The last 0.2 s of every 3.1 s is a dropout: at t = 6.1 the remainder is 3.0 and the
        // intensity falls to 0.1. Otherwise it swings between 0.7 and 1.3, about once in 1.6 s.
        const bool dropout = std::fmod(t, 3.1f) > 2.9f;
        redBulb->intensity = dropout ? 0.1f : 1.f + 0.3f * std::sin(t * 4.f);
    }
}

void attachEndingLook(Scene& scene) {
    if (scene.findByName("EndingLook")) return;
    scene.build([&] {
        Object& root = scene.createObject("EndingLook");
        auto& look = root.addComponent<EndingLook>();
        buildRoom(scene, root);
        Object& dawn = scene.createObject("DawnSet", &root);
        buildDawn(scene, dawn);
        Object& dread = scene.createObject("DreadSet", &root);
        buildDread(scene, dread, look);
        look.dawn = dawn;
        look.dread = dread;
        look.happyPanel = scene.findByName("HappyEnd");
        look.badPanel = scene.findByName("BadEnd");
        dimPanel(look.happyPanel.get());
        dimPanel(look.badPanel.get());
        // From the doorway, looking past the chair at the desk and the window.
        Object& eye = scene.createObject("EndingCamera", &root);
        eye.transform().setLocalPosition({1.6f, 1.6f, -0.6f});
        eye.transform().lookAt({-0.2f, 1.1f, 3.6f});
        auto& cam = eye.addComponent<engine::Camera>();
        cam.fieldOfView = 60.f;
        cam.ambient = {0.06f, 0.055f, 0.06f};
        cam.fogStart = 4.f;
        cam.fogEnd = 14.f;
    });
}

}  // namespace looks
