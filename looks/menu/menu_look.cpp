/*
 * Builds the menu's backdrop room and the skin shop's stages, then animates both from lateUpdate.
 * attachMenuLook creates everything once and hands the bulb, turntables, figures and stage root to
 * the MenuLook component. The stages stay inactive until the shop panel is first seen active;
 * activating them lets the figures start, and dressBoxFigures then gives a hat and glow to those
 * left with a box figure. A skin's index ties together its row in kSkins, its model outfit, its
 * stage and the names of its pictures.
 */
#include "looks/menu/menu_look.h"

#include <cmath>

#include "engine/assets/model.h"
#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/ui/graphic.h"
#include "looks/model_figure.h"

namespace looks {
namespace {

// The shop's skins in its order (names "skin_N" in the text tables): the hero's outfits
// (hero.glb's material variants), and for the box figure shown without the file, a box
// figure dressed as a guard, a cook, a ghost and in gold.
struct SkinDress {
    glm::vec4 body;
    glm::vec3 glow;  // emission over the whole figure
    enum class Hat { Cap, Toque, None, Crown } hat;
};
// The order matters: the row number is passed to wear() and ends the object and texture names, so
// moving a row moves the skin's dress away from its outfit and card.
const SkinDress kSkins[] = {
    {{0.3f, 0.32f, 0.36f, 1.f}, {0.f, 0.f, 0.f}, SkinDress::Hat::Cap},
    {{0.85f, 0.83f, 0.78f, 1.f}, {0.f, 0.f, 0.f}, SkinDress::Hat::Toque},
    {{0.55f, 0.68f, 0.78f, 1.f}, {0.08f, 0.12f, 0.16f}, SkinDress::Hat::None},
    {{0.9f, 0.68f, 0.2f, 1.f}, {0.12f, 0.08f, 0.f}, SkinDress::Hat::Crown},
};
constexpr int kSkinCount = static_cast<int>(sizeof kSkins / sizeof kSkins[0]);
// Far from the menu's room (its camera's fog ends at 12 m), each stage lit by its own lamp.
constexpr glm::vec3 kStageOrigin{80.f, 0.f, 0.f};
// Stages stand 0, 10, 20 and 30 along x from the origin. A stage camera's fog ends at 9, so the
// neighbouring stage is lost in it.
constexpr float kStageSpacing = 10.f;

// A faint light of its own on every part not already glowing (the eyes keep theirs).
void glowAll(engine::Object& o, glm::vec3 glow) {
    if (auto* part = o.getComponent<engine::MeshRenderer>())
        if (part->material.emission == glm::vec3(0.f)) part->material.emission = glow;
    for (engine::Object* child : o.children()) glowAll(*child, glow);
}

// Adds the hat and extras as children of the figure's "Upper" part, so they move with it; a figure
// without that part is left bare.
void dressHead(engine::Scene& scene, engine::Object& figure, const SkinDress& dress, float height) {
    engine::Object* upper = figure.findChild("Upper");
    if (!upper) return;
    // The head's top in the upper body's frame (models.cpp: the head sits at 0.43 h).
    const float top = height * 0.43f + height * 0.15f * 0.5f;
    // For the skins' height of 2.05, top is 0.8815 + 0.15375, about 1.035 above the origin of
    // "Upper". The hats are placed from it, while the badge and apron take their own fractions of
    // the height.
    const auto box = engine::sharedBox();
    const auto cylinder = engine::sharedCylinder();
    switch (dress.hat) {
        case SkinDress::Hat::Cap: {
            const engine::Material cap = engine::makeMaterial({0.08f, 0.1f, 0.16f, 1.f});
            engine::addPart(scene, *upper, "Cap", cylinder, {0.f, top, 0.02f}, {0.34f, 0.12f, 0.34f}, cap);
            engine::addPart(scene, *upper, "Peak", box, {0.f, top - 0.04f, 0.2f}, {0.26f, 0.03f, 0.16f}, cap);
            engine::Material badge = engine::makeMaterial({0.9f, 0.75f, 0.3f, 1.f});
            badge.emission = {0.3f, 0.25f, 0.05f};
            engine::addPart(scene, *upper, "Badge", box, {0.12f, height * 0.3f, 0.16f}, {0.08f, 0.1f, 0.03f},
                            badge);
            break;
        }
        case SkinDress::Hat::Toque: {
            const engine::Material white = engine::makeMaterial({0.95f, 0.95f, 0.93f, 1.f});
            engine::addPart(scene, *upper, "Toque", cylinder, {0.f, top + 0.12f, 0.f}, {0.3f, 0.34f, 0.3f},
                            white);
            engine::addPart(scene, *upper, "Apron", box, {0.f, height * 0.12f, 0.16f}, {0.34f, 0.5f, 0.03f},
                            engine::makeMaterial({0.7f, 0.72f, 0.74f, 1.f}));
            break;
        }
        case SkinDress::Hat::Crown: {
            engine::Material gold = engine::makeMaterial({1.f, 0.8f, 0.25f, 1.f});
            gold.emission = {0.35f, 0.25f, 0.03f};
            engine::addPart(scene, *upper, "Crown", cylinder, {0.f, top + 0.02f, 0.02f}, {0.3f, 0.1f, 0.3f},
                            gold);
            for (float side : {-1.f, 0.f, 1.f})
                engine::addPart(scene, *upper, "CrownPoint", box, {side * 0.1f, top + 0.1f, 0.12f},
                                {0.05f, 0.08f, 0.03f}, gold);
            break;
        }
        case SkinDress::Hat::None:
            break;
    }
}

void buildSkinStages(engine::Scene& scene, engine::Object& root, MenuLook& look) {
    engine::Object& stages = scene.createObject("SkinStages", &root);
    // Made inactive before anything is put under it, so the figures and cameras created below do
    // not start with the menu.
    stages.setActive(false);
    look.skinStages = &stages;
    // May be null in a scene without a shop; showSkinStages then leaves the stages hidden.
    look.shopPanel = scene.findByName("ShopPanel");
    stages.transform().setLocalPosition(kStageOrigin);
    for (int i = 0; i < kSkinCount; ++i) {
        const std::string n = std::to_string(i);
        const SkinDress& dress = kSkins[i];
        engine::Object& stage = scene.createObject("SkinStage" + n, &stages);
        stage.transform().setLocalPosition({kStageSpacing * static_cast<float>(i), 0.f, 0.f});
        engine::addPart(scene, stage, "Turntable", engine::sharedCylinder(), {0.f, 0.05f, 0.f},
                        {1.3f, 0.1f, 1.3f},
                        engine::makeMaterial({0.22f, 0.16f, 0.12f, 1.f}, engine::TexturePattern::Wood, 2.f));
        // The disc itself stands still; this empty object is what turns, carrying the figure. Its
        // height of 0.1 is the disc's top: centre 0.05 plus half the thickness of 0.1.
        engine::Object& turntable = scene.createObject("SkinTurn" + n, &stage);
        turntable.transform().setLocalPosition({0.f, 0.1f, 0.f});
        engine::FigureStyle style;
        style.body = dress.body;
        style.height = 2.05f;
        style.bulk = 1.25f;
        // Read when the shop first opens (MenuLook shows the stages then), not for the menu.
        engine::Model& figure = addModelFigure(scene, turntable, "SkinFigure" + n, "hero.glb", style,
                                               {{"Idle", "Idle"}}, nullptr, false);
        figure.wear(i);
        // Filled in skin order, because dressBoxFigures uses the position in this list to find the
        // row in kSkins.
        look.skinFigures.emplace_back(&figure);
        look.turntables.emplace_back(turntable);

        engine::Object& lamp = engine::buildLamp(scene, stage, {1.f, 0.9f, 0.8f}, 1.6f, 6.f, false);
        lamp.transform().setLocalPosition({1.2f, 2.8f, 1.8f});
        engine::Object& eye = scene.createObject("SkinCamera" + n, &stage);
        eye.transform().setLocalPosition({0.f, 1.25f, 3.4f});
        // The camera stands in front at z 3.4, so it is turned half round to look back at the
        // figure, and tilted slightly.
        eye.transform().setLocalEulerAngles({4.f, 180.f, 0.f});
        auto& cam = eye.addComponent<engine::Camera>();
        cam.fieldOfView = 42.f;
        cam.targetTexture = "SkinCard" + n;
        cam.targetSize = {200, 320};
        cam.clearColor = {0.05f, 0.045f, 0.045f};
        cam.ambient = {0.18f, 0.17f, 0.17f};
        // Fog in the clear colour lets anything distant fade into the picture's background without
        // an edge.
        cam.fogColor = cam.clearColor;
        cam.fogStart = 6.f;
        cam.fogEnd = 9.f;
        // The shop's pictures of this skin: its card and the large preview.
        for (const std::string& name : {"SkinSwatch" + n, "SkinModel" + n})
            if (engine::Object* o = scene.findByName(name))
                if (auto* image = o->getComponent<engine::Image>()) {
                    // The image shows the camera's picture by using the target texture's name as
                    // its sprite; white keeps the image's own colour from tinting it.
                    image->sprite = cam.targetTexture;
                    image->color = glm::vec4(1.f);
                }
    }
}

}  // namespace

void MenuLook::showSkinStages() {
    // The panel must be active along with its parents. Once shown, the stages are not hidden again
    // here, so this returns early from then on.
    if (!skinStages || skinStages->activeSelf() || !shopPanel || !shopPanel->activeInHierarchy()) return;
    skinStages->setActive(true);  // the figures' models load as they start
}

void MenuLook::dressBoxFigures() {
    for (std::size_t i = 0; i < skinFigures.size(); ++i) {
        engine::Model* m = skinFigures[i].get();
        // Until a model has started it is not known whether its file loaded, so the figure is left
        // for a later frame.
        if (!m || !m->started() || dressed_.count(i)) continue;
        // Marked before the next test, so a figure with a loaded model, or with no parts, is
        // settled as well and not examined again.
        dressed_.insert(i);
        if (m->loaded() || m->parts().empty()) continue;
        // The file gave no model: its box figure in the skin's dress.
        const SkinDress& dress = kSkins[i % kSkinCount];
        dressHead(scene(), *m->parts().front(), dress, m->fallback.height);
        // The glow comes after the hat so that it reaches the new parts too; the crown has its own
        // emission and keeps it.
        if (glm::length(dress.glow) > 0.f) glowAll(*m->parts().front(), dress.glow);
    }
}

void MenuLook::lateUpdate() {
    showSkinStages();
    dressBoxFigures();
    // The shop's two steps come before this check, so they do not depend on the bulb.
    if (!bulb) return;
    // Eight steps a second: a failing bulb jumps, and the room is kept between its steps.
    const float t = engine::steppedTime(static_cast<float>(scene().time().unscaledTime()), 8.f);
    // Two beating sines and a rare dropout read as a failing bulb, not as a pulse.
    const float wobble = 0.85f + 0.1f * std::sin(t * 7.3f) + 0.05f * std::sin(t * 23.f);
    // The dropout covers the last 0.2 s of each 4.7 s, one or two steps of 0.125 s. With a base of
    // 1.4 the bulb then drops to 0.21, while the wobble otherwise keeps it between 0.98 and 1.4.
    const bool dropout = std::fmod(t, 4.7f) > 4.5f;
    bulb->intensity = baseIntensity * (dropout ? 0.15f : wobble);
    // The angle is computed from the time itself, not added up, so all turntables stay in unison;
    // at 45 degrees a second each step turns them 5.625 degrees.
    for (auto& turntable : turntables)
        if (turntable) turntable->transform().setLocalEulerAngles({0.f, t * turnDegreesPerSecond, 0.f});
}

void attachMenuLook(engine::Scene& scene) {
    // The root object's name marks the look as attached, so a second call adds nothing.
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
        // The side walls end at x -0.5 and 0.5, leaving a gap 1 wide. This piece fills it from y
        // 2.3 to 3, so the opening matches the door's 1 by 2.3; change them together.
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
        // Just behind the wall at z 6, and still on the floor, which reaches z 8; the half turn
        // below makes it face the camera.
        figure.transform().setLocalPosition({0.f, 0.f, 6.6f});
        figure.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        // Built at baseIntensity, the same value lateUpdate scales on each step.
        engine::Object& lamp =
            engine::buildLamp(scene, root, {1.f, 0.7f, 0.45f}, look.baseIntensity, 6.f, false);
        lamp.transform().setLocalPosition({1.6f, 2.6f, 4.5f});
        look.bulb = lamp.findChild("Light")->getComponent<engine::Light>();
        buildSkinStages(scene, root, look);
        engine::Object* eye = scene.findByName("MenuCamera");
        if (!eye) eye = &scene.createObject("MenuCamera", &root);
        // A camera the scene already has keeps its own placement and settings; only an object
        // without one is set up here.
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
