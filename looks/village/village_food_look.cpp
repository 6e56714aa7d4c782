/*
 * Dresses the food hazards with simple shapes and keeps those shapes in step with the night.
 * attachVillageFoodLook does the building once: turrets, outhouse, toilet room and the hero's
 * extras, with the references collected on one FoodLook component. Food in flight does not exist
 * yet at that point, so the turrets' templates are wrapped instead and each piece gets its shape
 * when it is spawned. After that lateUpdate polls the lights, the hero, the phrase sound and the
 * door animator each frame and sets bulbs, pose, bubble, stream and hinge from what it reads.
 */
#include "looks/village/village_food_look.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/pie_camera_turret.h"
#include "food_hazards/player_pie_damage.h"
#include "scenes/village/village_food.h"
#include "village_night/third_person_controller.h"

namespace looks {
namespace {

using engine::makeMaterial;
using engine::Material;
using engine::Object;

const Material kMetal = makeMaterial({0.32f, 0.33f, 0.36f, 1.f}, engine::TexturePattern::Noise, 2.f);
const Material kCamera = makeMaterial({0.75f, 0.75f, 0.72f, 1.f});
const Material kLens = makeMaterial({0.05f, 0.05f, 0.07f, 1.f});
const Material kWood = makeMaterial({0.36f, 0.25f, 0.15f, 1.f}, engine::TexturePattern::Wood, 2.f);
const Material kTile = makeMaterial({0.7f, 0.72f, 0.7f, 1.f}, engine::TexturePattern::Tiles, 4.f);
const Material kPorcelain = makeMaterial({0.92f, 0.92f, 0.9f, 1.f});
const Material kVomit = makeMaterial({0.45f, 0.55f, 0.12f, 1.f});

// Forwards to addPart with the rotation defaulted to zero, since few parts here are turned.
Object& part(engine::Scene& scene, Object& parent, const char* name, const engine::MeshPtr& mesh,
             glm::vec3 at, glm::vec3 scale, const Material& m, glm::vec3 euler = {}) {
    return engine::addPart(scene, parent, name, mesh, at, scale, m, euler);
}

// A bulb that glows while its light is on.
struct Bulb {
    engine::Ref<engine::Light> light;
    engine::Ref<engine::MeshRenderer> glass;
    // Kept apart from the material because showBulb overwrites the material's colour with a dimmed
    // one, from which the full colour could not be read back.
    glm::vec3 glow;
};

struct TurretLook {
    engine::Ref<food::PieCameraTurret> turret;
    Bulb green, red;
};

// The glass hangs under the light's own object and so follows it. If that object carries no Light,
// the reference is empty and showBulb draws the glass dark.
Bulb bulb(engine::Scene& scene, Object& lightObject, glm::vec3 color) {
    Object& b = part(scene, lightObject, "Bulb", engine::sharedSphere(), {}, glm::vec3(0.07f),
                     makeMaterial({color, 1.f}));
    return {lightObject.getComponent<engine::Light>(), b.getComponent<engine::MeshRenderer>(), color};
}

// The turret must already have its rotationPivot, which is dereferenced here. What should sweep
// goes under that pivot, what stands still goes under the mount.
TurretLook dressTurret(engine::Scene& scene, food::PieCameraTurret& turret) {
    Object& mount = turret.object();
    Object& head = *turret.rotationPivot;
    const std::string n = mount.name();
    // The height of the head over its mount tells the two kinds apart: a head more than 1 above it
    // needs a pole to stand on, a lower one is taken to sit on a wall.
    const bool post = head.transform().localPosition().y > 1.f;
    if (post) {
        part(scene, mount, "Pole", engine::sharedCylinder(), {0.f, 1.5f, 0.f}, {0.12f, 3.f, 0.12f}, kMetal);
    } else {
        part(scene, mount, "Bracket", engine::sharedBox(), {0.f, 0.f, -0.1f}, {0.25f, 0.25f, 0.2f}, kMetal);
    }
    part(scene, head, "Housing", engine::sharedBox(), {0.f, 0.f, 0.1f}, {0.22f, 0.2f, 0.42f}, kCamera);
    // Turned 90 degrees about x so the round face looks along z. The housing ends at 0.1 + 0.21 =
    // 0.31 and the lens reaches 0.33 + 0.03 = 0.36, so it stands out by 0.05.
    part(scene, head, "Lens", engine::sharedCylinder(), {0.f, 0.f, 0.33f}, {0.12f, 0.06f, 0.12f}, kLens,
         {90.f, 0.f, 0.f});
    TurretLook look;
    look.turret = &turret;
    // The lights are found by the turret's name plus a suffix, so turrets need distinct names. A
    // light that is not found leaves its Bulb empty, and showBulb skips it.
    if (Object* g = scene.findByName(n + "GreenLight")) look.green = bulb(scene, *g, {0.2f, 1.f, 0.3f});
    if (Object* r = scene.findByName(n + "RedLight")) look.red = bulb(scene, *r, {1.f, 0.08f, 0.04f});
    return look;
}

// Every spawned piece gets a model of its kind: the turrets' templates are wrapped once.
void dressFood(food::FoodTemplate& t) {
    // A template with nothing to make, or without a kind to choose a shape by, is left as it is.
    if (!t.present() || !t.projectileType) return;
    const food::FoodProjectileType type = *t.projectileType;
    // The capture holds a copy of the old make, taken before the assignment; calling t.make inside
    // would run this same lambda without end. The type is captured by value too, so the lambda
    // does not refer back to t.
    t.make = [make = t.make, type](engine::Scene& scene) -> Object& {
        Object& piece = make(scene);
        switch (type) {
            case food::FoodProjectileType::Tea:
                part(scene, piece, "Cup", engine::sharedCylinder(), {}, {0.18f, 0.14f, 0.18f}, kPorcelain);
                // The cup's top is at 0.07, so a thin disc centred at 0.071 shows just over it,
                // and its smaller width leaves the cup's rim visible.
                part(scene, piece, "TeaSurface", engine::sharedCylinder(), {0.f, 0.071f, 0.f},
                     {0.15f, 0.005f, 0.15f}, makeMaterial({0.45f, 0.22f, 0.08f, 1.f}));
                break;
            case food::FoodProjectileType::Cucumber:
                part(scene, piece, "Cucumber", engine::sharedCapsule(), {}, {0.09f, 0.16f, 0.09f},
                     makeMaterial({0.15f, 0.45f, 0.12f, 1.f}, engine::TexturePattern::Noise, 3.f),
                     {90.f, 0.f, 0.f});
                break;
            // Any kind without a case of its own is drawn as a pie.
            default:
                part(scene, piece, "Pie", engine::sharedSphere(), {}, {0.32f, 0.16f, 0.32f},
                     makeMaterial({0.78f, 0.52f, 0.22f, 1.f}, engine::TexturePattern::Noise, 2.f));
                break;
        }
        return piece;
    };
}

class FoodLook : public engine::Component {
  public:
    std::vector<TurretLook> turrets;
    engine::Ref<food::PlayerPieDamage> meters;
    engine::Ref<village::ThirdPersonController> hero;
    engine::Ref<engine::Object> figure;  // the hero's model drawn by the village look, if found
    bool modelled = false;               // ...and it is his model file, not the box figure
    engine::Ref<engine::Object> bubble, stream;
    engine::Ref<engine::AudioSource> phrases, body;
    engine::Ref<engine::Animator> door;
    engine::Ref<engine::Object> doorHinge;
    // Last frame's values, so each sound starts once when its state begins and not again on every
    // frame it lasts.
    bool wasVomiting = false, wasFallen = false;
    float doorYaw = 0.f;

    void lateUpdate() override {
        // Unscaled time, so the door's swing below does not follow the game's time scale.
        const float dt = scene().time().unscaledDeltaTime();
        for (TurretLook& t : turrets) {
            showBulb(t.green);
            showBulb(t.red);
            // Its beeps are the scene's, with their caption (scenes/village/village_cues.h).
        }
        if (village::ThirdPersonController* h = hero.get()) {
            const bool fallen = h->IsFallen(), vomiting = h->IsVomiting();
            if (figure && !modelled) {
                // The model's clips show these; the box figure is tipped over: knocked flat on his back while
                // down; doubled over while vomiting.
                const float pitch = fallen ? -80.f : (vomiting ? 35.f : 0.f);
                // Pitch and lift are set outright each frame and not added up, so both returning
                // to 0 is what stands him up again. A fall wins over vomiting when both are true.
                const float lift = fallen ? 0.3f : 0.f;
                figure->transform().setLocalEulerAngles({pitch, 0.f, 0.f});
                figure->transform().setLocalPosition({0.f, lift, 0.f});
            }
            if (stream) stream->setActive(vomiting);
            if (vomiting && !wasVomiting && body) body->playOneShot(engine::clips::vomit);
            if (fallen && !wasFallen && body) body->playOneShot(engine::clips::doorSlam, 0.35f);  // the thump
            wasVomiting = vomiting;
            wasFallen = fallen;
        }
        // Without a phrase source the condition is false and the bubble stays hidden.
        if (bubble) bubble->setActive(phrases && phrases->isPlaying());
        if (door && doorHinge) {
            const float wanted = door->getBool("Close") ? 0.f : -100.f;
            // Each frame covers a share of the way left, so the door slows as it arrives. At 60
            // frames a second the share is 0.1: opening from 0 gives -10, then -19, towards -100.
            // The min caps the share at 1, so a frame longer than 1/6 s lands on the target
            // instead of swinging past it.
            doorYaw += (wanted - doorYaw) * std::min(1.f, dt * 6.f);
            doorHinge->transform().setLocalEulerAngles({0.f, doorYaw, 0.f});
        }
    }

  private:
    static void showBulb(const Bulb& b) {
        if (!b.glass) return;
        const bool on = b.light && b.light->enabled();
        // An unlit bulb keeps 15% of its colour and no emission, so it still reads as green or red
        // glass: a green of {0.2, 1, 0.3} glows at {0.5, 2.5, 0.75} and rests at {0.03, 0.15,
        // 0.045}.
        b.glass->material.emission = on ? b.glow * 2.5f : glm::vec3(0.f);
        b.glass->material.color = on ? glm::vec4(b.glow, 1.f) : glm::vec4(b.glow * 0.15f, 1.f);
    }
};

void buildOuthouse(engine::Scene& scene, Object& outhouse) {
    part(scene, outhouse, "Hut", engine::sharedBox(), {0.f, 1.2f, 0.f}, {1.4f, 2.4f, 1.4f}, kWood);
    part(scene, outhouse, "Roof", engine::sharedBox(), {0.f, 2.5f, 0.f}, {1.7f, 0.15f, 1.7f},
         makeMaterial({0.22f, 0.16f, 0.1f, 1.f}, engine::TexturePattern::Wood));
    // The hut's front face is at z 0.7, so a flat pane 0.02 deep centred at 0.71 lies right on the
    // outside of it.
    part(scene, outhouse, "HeartWindow", engine::sharedSphere(), {0.f, 1.9f, 0.71f}, {0.18f, 0.18f, 0.02f},
         makeMaterial({0.95f, 0.75f, 0.35f, 1.f}));
}

// Needs the ToiletMode object and builds nothing without it. The side towards positive z gets no
// wall.
void buildToiletRoom(engine::Scene& scene, FoodLook& look) {
    Object* root = scene.findByName("ToiletMode");
    if (!root) return;
    // A narrow wooden cubicle round the view's origin; the door in front of the camera.
    part(scene, *root, "Floor", engine::sharedBox(), {0.f, -0.05f, 0.f}, {1.6f, 0.1f, 2.8f}, kTile);
    part(scene, *root, "WallLeft", engine::sharedBox(), {-0.8f, 1.2f, 0.f}, {0.06f, 2.4f, 2.8f}, kWood);
    part(scene, *root, "WallRight", engine::sharedBox(), {0.8f, 1.2f, 0.f}, {0.06f, 2.4f, 2.8f}, kWood);
    part(scene, *root, "WallBack", engine::sharedBox(), {0.f, 1.2f, -1.4f}, {1.6f, 2.4f, 0.06f}, kWood);
    part(scene, *root, "Ceiling", engine::sharedBox(), {0.f, 2.4f, 0.f}, {1.6f, 0.06f, 2.8f}, kWood);
    engine::addPointLight(scene, *root, "ToiletBulb", {0.f, 2.2f, 0.2f}, {1.f, 0.85f, 0.6f}, 1.4f, 4.f);
    if (Object* door = scene.findByName("ToiletDoor")) {
        Object& frame = engine::buildDoor(scene, *door, {0.9f, 2.1f}, {0.35f, 0.22f, 0.14f, 1.f});
        look.door = door->getComponent<engine::Animator>();
        // The hinge belongs to the door just built, while the animator is the scene's own.
        // lateUpdate needs both, so with either missing the door is not turned.
        look.doorHinge = frame.findChild("Hinge");
    }
    if (Object* inside = scene.findByName("ToiletInside")) {
        part(scene, *inside, "Bowl", engine::sharedCylinder(), {0.f, 0.22f, 0.f}, {0.42f, 0.44f, 0.5f},
             kPorcelain);
        // The bowl ends at 0.44 and the seat is 0.04 thick, so its centre at 0.46 rests it exactly
        // on top.
        part(scene, *inside, "Seat", engine::sharedCylinder(), {0.f, 0.46f, 0.f}, {0.46f, 0.04f, 0.52f},
             makeMaterial({0.3f, 0.2f, 0.12f, 1.f}));
        part(scene, *inside, "Cistern", engine::sharedBox(), {0.f, 0.75f, -0.32f}, {0.45f, 0.5f, 0.18f},
             kPorcelain);
    }
    // A camera the scene already put here is kept with its own settings; only a bare object gets
    // this one.
    if (Object* cam = scene.findByName("ToiletCamera"); cam && !cam->getComponent<engine::Camera>()) {
        auto& camera = cam->addComponent<engine::Camera>();
        camera.fieldOfView = 70.f;
        camera.fogStart = 3.f;
        camera.fogEnd = 12.f;
        camera.ambient = {0.12f, 0.1f, 0.08f};
        camera.depth = 1;
    }
}

// The figure is searched for only here, so it has to exist by now; one added later would not be
// tipped over by lateUpdate.
void dressHero(engine::Scene& scene, FoodLook& look) {
    Object* heroObject = scene.findByName("Hero");
    if (!heroObject) return;
    look.hero = heroObject->getComponent<village::ThirdPersonController>();
    look.meters = heroObject->getComponent<food::PlayerPieDamage>();
    if (look.meters) look.phrases = look.meters->phraseAudioSource;
    // HeroFigure is tried first and the break keeps it, so a plain Figure is used only when there
    // is none.
    for (const char* name : {"HeroFigure", "Figure"})
        if (Object* f = heroObject->findChild(name)) {
            look.figure = f;
            break;
        }
    // A second place to look, under HeroModel, for a hero who carries no figure directly.
    if (!look.figure)
        if (Object* model = heroObject->findChild("HeroModel"))
            for (const char* name : {"HeroFigure", "Figure"})
                if (Object* f = model->findChild(name)) look.figure = f;
    // A figure with no Model component, or one whose file did not load, leaves modelled false and
    // is posed as the box.
    if (look.figure)
        if (const auto* m = look.figure->getComponent<engine::Model>()) look.modelled = m->loaded();
    // A speech bubble over his head while he mumbles, and the stream while he vomits.
    Object& bubble = part(scene, *heroObject, "SpeechBubble", engine::sharedSphere(), {0.35f, 2.25f, 0.f},
                          {0.42f, 0.26f, 0.06f}, makeMaterial({0.95f, 0.95f, 0.9f, 1.f}));
    bubble.getComponent<engine::MeshRenderer>()->material.emission = {0.5f, 0.5f, 0.45f};
    // Three dots at x -0.25, 0 and 0.25. As children of the bubble they appear and vanish with it.
    for (int k = 0; k < 3; ++k)
        part(scene, bubble, "Dot", engine::sharedSphere(), {-0.25f + 0.25f * k, 0.f, 0.6f}, glm::vec3(0.18f),
             kLens);
    bubble.setActive(false);
    look.bubble = &bubble;
    Object& stream = part(scene, *heroObject, "VomitStream", engine::sharedCapsule(), {0.f, 0.9f, 0.45f},
                          {0.12f, 0.45f, 0.12f}, kVomit, {50.f, 0.f, 0.f});
    // Under the stream, so the one setActive in lateUpdate switches both.
    part(scene, stream, "Puddle", engine::sharedCylinder(), {0.f, -0.9f, 0.2f}, {3.f, 0.05f, 3.f}, kVomit);
    stream.setActive(false);
    look.stream = &stream;
    auto& body = scene.createObject("HeroBodySound", heroObject).addComponent<engine::AudioSource>();
    body.spatialBlend = 0.f;
    look.body = &body;
}

}  // namespace

// The FoodLook object doubles as the mark that the work is done: a second run would stack new
// parts on the old ones and wrap the templates again, giving every piece two shapes.
void attachVillageFoodLook(engine::Scene& scene) {
    if (scene.findByName("FoodLook")) return;
    // Copied first: dressing adds objects to the scene.
    const std::vector<food::PieCameraTurret*> turrets = scene.findAll<food::PieCameraTurret>(true);
    Object& root = scene.createObject("FoodLook");
    auto& look = root.addComponent<FoodLook>();
    for (food::PieCameraTurret* t : turrets) {
        look.turrets.push_back(dressTurret(scene, *t));
        // Each template a turret holds is wrapped, its options and its separate pie, so a piece
        // gets a shape whichever of them it is made from.
        for (auto& option : t->projectileOptions) dressFood(option.prefab);
        dressFood(t->piePrefab);
    }
    if (Object* outhouse = scene.findByName("Outhouse")) buildOuthouse(scene, *outhouse);
    buildToiletRoom(scene, look);
    dressHero(scene, look);
}

}  // namespace looks
