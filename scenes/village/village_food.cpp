#include "scenes/village/village_food.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/ui/canvas_group.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/food_template.h"
#include "food_hazards/pie_camera_turret.h"
#include "food_hazards/player_pie_damage.h"
#include "food_hazards/toilet_camera_shake.h"
#include "food_hazards/vomit_animation_event_proxy.h"
#include "rooms_night/room_transition_fade.h"
#include "scenes/shared/control_keys.h"
#include "scenes/shared/localized_ui.h"
#include "scenes/village/village_scene.h"
#include "village_night/third_person_controller.h"

namespace scenes::village_parts {

using engine::Object;
using food::FoodProjectileType;
using food::PieCameraTurret;

namespace {

// Where the turrets stand, found from the village's own layout so they follow it: on
// posts beside the paths (at a path's middle, 1.6 m to one side) and on the front
// corners of houses (2.6 m up), each facing the square. The two by the south paths throw
// bursts; the lamp, where the night is won, is in reach of a single thrower or two.
struct TurretPlace {
    const char* anchor;  // "Path{i}" for a post, "House{i}" for a wall mount
    float side;          // +1 to the anchor's right, -1 to its left
    bool burst;
};
// Keep the number of rows equal to kVillageTurrets. Too many rows do not compile, but too few do,
// and leave rows with a null anchor name. The row's index also becomes the turret's name, so
// reordering rows renames turrets.
constexpr TurretPlace kTurrets[kVillageTurrets] = {
    {"Path2", 1.f, false}, {"Path1", -1.f, false}, {"House5", 1.f, false}, {"House3", -1.f, false},
    {"Path5", 1.f, true},  {"House0", 1.f, false}, {"Path6", -1.f, true},  {"House1", -1.f, false},
};
constexpr glm::vec3 kOuthouseAt{-23.f, 0.f, 18.f};
// The toilet view stands far from the village, out of its sight (the house rooms are at 300+).
constexpr glm::vec3 kToiletViewAt{0.f, 0.f, -400.f};

// Treats the world origin as the square's centre and yaw 0 as facing +z. For the outhouse at (-23,
// 18) it is atan2(23, -18), about 128 degrees, which points to +x and -z, back to the origin.
float yawTowardsSquare(glm::vec3 at) {
    return glm::degrees(std::atan2(-at.x, -at.z));
}

// The position and yaw are local, so they are world values only when no parent is given. Pitch and
// roll are set to zero; a caller that needs a tilt sets the angles again afterwards.
Object& place(engine::Scene& scene, std::string name, glm::vec3 at, float yaw = 0.f,
              Object* parent = nullptr) {
    Object& o = scene.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0.f, yaw, 0.f});
    return o;
}

// The three foods differ only in name, type and radius; everything set here is common to them, so
// a change to the amount or lifetime affects all of them.
food::FoodTemplate foodPiece(const char* name, FoodProjectileType type, float radius) {
    return food::foodTemplate({.name = name,
                               .type = type,
                               .amount = 15.f,
                               .lifetime = 8.f,
                               .destroyOnAnyCollision = true,
                               .radius = radius,
                               .mass = 0.3f,
                               .useGravity = false});
}

// Returns null, after a warning, when the anchor object is not in the scene, so one renamed house
// or path costs one turret and not the whole build.
PieCameraTurret* buildTurret(engine::Scene& scene, int i, const TurretPlace& p,
                             const std::vector<PieCameraTurret::ProjectileOption>& options) {
    const Object* anchor = scene.findByName(p.anchor);
    if (!anchor) {
        engine::log::warn("village: no '", p.anchor, "' to put turret ", i, " by; it is left out");
        return nullptr;
    }
    // The name's prefix alone decides between bracket and post. An anchor with any other prefix is
    // treated as a path and gets a post on the ground.
    const bool onWall = std::string_view(p.anchor).starts_with("House");
    const engine::Transform& t = anchor->transform();
    // A path's scale is its size: step sideways in world units, not in its scaled space.
    const glm::vec3 right = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 forward = t.rotation() * glm::vec3(0.f, 0.f, 1.f);
    // For an unrotated house at the origin and side 1 the mount is at (2.6, 2.6, 2.65). For a path
    // at the origin and side -1 it is at (-1.6, 0, 0): the path's own height is dropped so that
    // the post starts at ground level.
    const glm::vec3 at =
        onWall ? t.position() + right * (2.6f * p.side) + forward * 2.65f + glm::vec3(0, 2.6f, 0)
               : glm::vec3(t.position().x, 0.f, t.position().z) + right * (1.6f * p.side);
    const std::string n = "Turret" + std::to_string(i);
    Object& mount = place(scene, n, at, yawTowardsSquare(at));
    // A post stands on the ground (solid, so food splats on it); a wall mount is a bracket.
    mount.setLayer(kVillageGroundLayer);
    auto& body = mount.addComponent<engine::BoxCollider>();
    body.size = onWall ? glm::vec3(0.3f, 0.3f, 0.3f) : glm::vec3(0.2f, 3.f, 0.2f);
    // The post's box is 3 m high and centred at 1.5, so it reaches from the ground to 3 m, and the
    // head at 3.15 is just above it. The bracket's box is centred on the mount and ends at 0.15,
    // below its head at 0.25.
    body.center = onWall ? glm::vec3(0.f) : glm::vec3(0.f, 1.5f, 0.f);
    // The head is a separate child because it is the turret's rotation pivot. The fire point and
    // both lights hang from it and turn with it, while the solid body stays still.
    Object& head = place(scene, n + "Head", {0.f, onWall ? 0.25f : 3.15f, 0.f}, 0.f, &mount);
    // The fire point is clear of the post, so a launched piece never starts inside it.
    Object& muzzle = place(scene, n + "FirePoint", {0.f, 0.f, 0.45f}, 0.f, &head);
    auto& green =
        place(scene, n + "GreenLight", {0.12f, 0.12f, 0.3f}, 0.f, &head).addComponent<engine::Light>();
    green.color = {0.2f, 1.f, 0.3f};
    green.intensity = 0.6f;
    green.range = 2.f;
    auto& red = place(scene, n + "RedLight", {-0.12f, 0.12f, 0.3f}, 0.f, &head).addComponent<engine::Light>();
    red.color = {1.f, 0.1f, 0.05f};
    red.intensity = 2.5f;
    red.range = 5.f;
    auto& turret = mount.addComponent<PieCameraTurret>();
    turret.rotationPivot = &head;
    turret.firePoint = &muzzle;
    turret.greenObservationLight = &green;
    turret.redWarningLight = &red;
    turret.projectileOptions = options;
    // Taken from the first option, so the list must not be empty.
    turret.piePrefab = options.front().prefab;
    turret.detectionRadius = 12.f;
    turret.requireLineOfSight = true;
    // The mounts and the outhouse are on this layer, so they can block a turret's view of the
    // hero.
    turret.obstacleLayers = engine::layerBit(kVillageGroundLayer);
    if (p.burst) {
        turret.fireMode = PieCameraTurret::FireMode::Burst;
        turret.burstShotCount = 3;
        // A burst turret throws three pieces and gets a longer interval, 9 against 7 for a single
        // thrower.
        turret.shotInterval = 9.f;
    } else {
        turret.shotInterval = 7.f;
    }
    return &turret;
}

// A meter's bar in the play UI under the energy bar: caption, dark bar, coloured fill.
engine::Image& meterBar(engine::Scene& scene, Object& play, const std::string& name, const char* key, float y,
                        glm::vec4 color) {
    auto& caption =
        makeLocalizedLabel(scene, play, name + "Caption",
                           {.anchor = {0.f, 1.f}, .position = {150.f, y}, .size = {240.f, 44.f}}, key, 30.f);
    caption.align = engine::TextAlign::Left;
    Object& bar = makeImage(scene, play, name + "Bar",
                            {.anchor = {0.f, 1.f}, .position = {480.f, y}, .size = {300.f, 26.f}},
                            {0.08f, 0.08f, 0.1f, 0.9f});
    // The fill is 8 units smaller than the bar in both directions, which leaves a dark rim of 4
    // units around it.
    Object& fill =
        makeImage(scene, bar, name + "Fill", {.anchor = {0.5f, 0.5f}, .size = {292.f, 18.f}}, color);
    auto& image = *fill.getComponent<engine::Image>();
    image.fillMethod = engine::FillMethod::Horizontal;
    // Neither image should take clicks meant for something else on the screen.
    bar.getComponent<engine::Image>()->raycastTarget = image.raycastTarget = false;
    return image;
}

// The hero's vomit clips, each ending with the event that ends the vomit.
void vomitAnimations(Object& heroModel) {
    // The proxy is added even when there is no animator; only the clips and their event are
    // skipped then. The animator must already have FoodVomit and DrinkVomit triggers and a
    // Locomotion state, because they are used by name here and not created.
    auto* animator = heroModel.getComponent<engine::Animator>();
    auto& proxy = heroModel.addComponent<food::VomitAnimationEventProxy>();
    if (!animator) return;
    using Mode = engine::AnimatorCondition::Mode;
    for (const char* kind : {"FoodVomit", "DrinkVomit"}) {
        animator->addState(kind, 2.2f, false);
        // State and trigger share one name, so setting the FoodVomit trigger starts the FoodVomit
        // state.
        animator->addTransition({.from = "", .to = kind, .conditions = {{kind, Mode::If}}});
        animator->addTransition({.from = kind, .to = "Locomotion", .conditions = {}, .exitTime = 1.f});
        // Placed just before the exit at 1.0, so it fires while the state is still playing: 0.99
        // of 2.2 s is about 2.18 s. The handler holds a handle and not a bare pointer, since the
        // animator may outlive the proxy.
        animator->addEvent(kind, 0.99f, [p = engine::Ref<food::VomitAnimationEventProxy>(&proxy)] {
            if (p) p->EndVomit();
        });
    }
}

struct ToiletView {
    Object* root = nullptr;
    Object* inside = nullptr;
};

// The challenge's view: camera, door and bar UI under one root, hidden until a cucumber.
ToiletView buildToiletView(engine::Scene& scene, food::CucumberToiletChallenge& toilet, FoodHazards& out) {
    ToiletView v;
    Object& root = place(scene, "ToiletMode", kToiletViewAt);
    v.root = &root;
    Object& camera = place(scene, "ToiletCamera", {0.f, 1.55f, -1.1f}, 0.f, &root);
    camera.transform().setLocalEulerAngles({12.f, 0.f, 0.f});
    auto& shake = camera.addComponent<food::ToiletCameraShake>();
    Object& door = place(scene, "ToiletDoor", {0.f, 0.f, 1.2f}, 0.f, &root);
    auto& doorAnimator = door.addComponent<engine::Animator>();
    doorAnimator.addParameter("Close", engine::AnimatorParameterType::Bool);
    doorAnimator.addState("Open", 0.f, true);
    doorAnimator.addState("Closed", 0.f, true);
    using Mode = engine::AnimatorCondition::Mode;
    doorAnimator.addTransition({.from = "Open", .to = "Closed", .conditions = {{"Close", Mode::If}}});
    doorAnimator.addTransition({.from = "Closed", .to = "Open", .conditions = {{"Close", Mode::IfNot}}});
    doorAnimator.setDefaultState("Open");
    v.inside = &place(scene, "ToiletInside", kToiletViewAt + glm::vec3(0.f, 0.f, 0.6f), 180.f);

    Object& canvas = makeCanvas(scene, "ToiletCanvas", 3);
    canvas.setParent(&root, false);
    // Full-screen input: a finger landing anywhere on the view is a tap, as one landing on
    // the tap button is (every finger that lands, the challenge's one-tap-a-frame rule aside).
    Object& anywhere = makePanel(scene, canvas, "ToiletTapArea");
    anywhere.addComponent<engine::Image>().color = glm::vec4(0.f);
    auto& tapAnywhere = anywhere.addComponent<engine::Button>();
    tapAnywhere.clickOnPress = true;
    auto& bar = *makeImage(scene, canvas, "ToiletBar",
                           {.anchor = {0.5f, 0.f}, .position = {0.f, 420.f}, .size = {640.f, 56.f}},
                           {0.1f, 0.08f, 0.06f, 0.92f})
                     .getComponent<engine::RectTransform>();
    auto& zone = *makeImage(scene, bar.object(), "ToiletHitZone", {.size = {120.f, 48.f}},
                            {0.25f, 0.75f, 0.25f, 0.95f})
                      .getComponent<engine::RectTransform>();
    auto& slider =
        *makeImage(scene, bar.object(), "ToiletSlider", {.size = {30.f, 72.f}}, {0.95f, 0.9f, 0.8f, 1.f})
             .getComponent<engine::RectTransform>();
    for (engine::RectTransform* r : {&bar, &zone, &slider})
        r->object().getComponent<engine::Image>()->raycastTarget = false;
    Object& progressBar = makeImage(scene, canvas, "ToiletProgressBar",
                                    {.anchor = {0.5f, 1.f}, .position = {0.f, -90.f}, .size = {900.f, 50.f}},
                                    {0.08f, 0.08f, 0.1f, 0.9f});
    Object& progressFill =
        makeImage(scene, progressBar, "ToiletProgressFill", {.anchor = {0.5f, 0.5f}, .size = {890.f, 40.f}},
                  {0.55f, 0.4f, 0.15f, 1.f});
    auto& fill = *progressFill.getComponent<engine::Image>();
    fill.fillMethod = engine::FillMethod::Horizontal;
    progressBar.getComponent<engine::Image>()->raycastTarget = fill.raycastTarget = false;
    // Says what to tap, or which key to press to a player at the keyboard.
    makeLocalizedLabel(scene, canvas, "ToiletHint",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -170.f}, .size = {1400.f, 70.f}},
                       "toilet_hint", 44.f)
        .object()
        .addComponent<TextForDevice>();
    out.tapButton =
        &makeLocalizedButton(scene, canvas, "ToiletTapButton",
                             {.anchor = {0.5f, 0.f}, .position = {0.f, 200.f}, .size = {520.f, 180.f}},
                             "toilet_tap", {0.4f, 0.28f, 0.1f, 0.92f});
    out.tapButton->clickOnPress = true;
    for (engine::Button* b : {out.tapButton, &tapAnywhere})
        b->onClick.add([t = engine::Ref<food::CucumberToiletChallenge>(&toilet)] {
            if (t) t->RegisterTap();
        });

    toilet.toiletModeObject = &root;
    toilet.gameplayToiletModel = v.inside;
    toilet.movementBar = &bar;
    toilet.hitZone = &zone;
    toilet.movingSlider = &slider;
    toilet.progressFill = &fill;
    toilet.cameraShake = &shake;
    toilet.toiletDoorAnimator = &doorAnimator;
    return v;
}

// The panel itself is opaque black, so how much of it is seen is left to the CanvasGroup on the
// same object. Sorting order 20 puts it over the toilet canvas, which has 3, so the switch between
// the two views can be covered.
rooms::RoomTransitionFade& buildFade(engine::Scene& scene) {
    Object& canvas = makeCanvas(scene, "FoodFadeCanvas", 20);
    Object& black = makePanel(scene, canvas, "ToiletFade", {0.f, 0.f, 0.f, 1.f});
    black.addComponent<engine::CanvasGroup>();
    auto& sound = black.addComponent<engine::AudioSource>();
    auto& fade = black.addComponent<rooms::RoomTransitionFade>();
    fade.audioSource = &sound;
    fade.transitionSound = engine::clips::doorCreak;
    return fade;
}

}  // namespace

FoodHazards buildFoodHazards(engine::Scene& scene, const FoodWiring& wiring) {
    FoodHazards out;
    Object& hero = *wiring.hero;

    // The toilet: the outhouse in the village, the challenge beside it (outside the view
    // it hides and shows), the view far off, the fade.
    Object& outhouse = place(scene, "Outhouse", kOuthouseAt, yawTowardsSquare(kOuthouseAt));
    outhouse.setLayer(kVillageGroundLayer);
    auto& hut = outhouse.addComponent<engine::BoxCollider>();
    hut.size = {1.4f, 2.4f, 1.4f};
    hut.center = {0.f, 1.2f, 0.f};
    // Out of the door and a step aside, facing the square: straight in front of the door
    // the hut stands where the follow camera rests behind him, and it would sit in his back.
    Object& returnPoint = place(scene, "ToiletReturnPoint", {1.5f, 0.02f, 1.6f}, 0.f, &outhouse);
    Object& challenge = scene.createObject("ToiletChallenge");
    auto& toilet = challenge.addComponent<food::CucumberToiletChallenge>();
    toilet.playerController = hero.getComponent<::village::ThirdPersonController>();
    toilet.gameplayCameraObject = wiring.gameplayCamera;
    toilet.gameplayUIObject = wiring.gameplayUI;
    toilet.playerReturnPoint = &returnPoint;
    toilet.originalToiletModel = &outhouse;
    toilet.fartAudioSource = &challenge.addComponent<engine::AudioSource>();
    toilet.fartClips = {engine::clips::fartShort, engine::clips::fartLong};
    buildToiletView(scene, toilet, out);
    toilet.transitionFade = &buildFade(scene);
    out.toilet = &toilet;

    // The meters on the hero, their bars in the play UI.
    auto& hits = scene.createObject("HeroHitSound", &hero).addComponent<engine::AudioSource>();
    auto& voice = scene.createObject("HeroVoice", &hero).addComponent<engine::AudioSource>();
    auto& meters = hero.addComponent<food::PlayerPieDamage>();
    meters.audioSource = &hits;
    meters.phraseAudioSource = &voice;
    meters.pieHitSound = engine::clips::pieSplat;
    meters.teaHitSound = engine::clips::teaSplash;
    meters.cucumberHitSound = engine::clips::cucumberThud;
    meters.hungryPhrases = {engine::clips::heroGrumble, engine::clips::heroGroan, engine::clips::heroMutter};
    meters.toiletChallenge = &toilet;
    meters.loseWhenFull = false;
    // Slower than the code's 8 a second: standing in the turrets' fire fills a meter.
    meters.satietyDecreasePerSecond = 3.f;
    meters.thirstDecreasePerSecond = 3.f;
    // Empty meters run the hero at his own speed; full ones at 40 % of it.
    if (auto* controller = hero.getComponent<::village::ThirdPersonController>()) {
        meters.maximumMoveSpeed = controller->RunSpeed;
        meters.minimumMoveSpeed = 0.4f * controller->RunSpeed;
    }
    if (wiring.gameplayUI) {
        meters.progressFillImage = &meterBar(scene, *wiring.gameplayUI, "Satiety", "village_satiety", -150.f,
                                             {0.85f, 0.55f, 0.2f, 1.f});
        meters.thirstFillImage = &meterBar(scene, *wiring.gameplayUI, "Thirst", "village_thirst", -195.f,
                                           {0.35f, 0.6f, 0.95f, 1.f});
    }
    out.meters = &meters;
    if (wiring.heroModel) vomitAnimations(*wiring.heroModel);

    // The turrets and their food.
    const std::vector<PieCameraTurret::ProjectileOption> options = {
        {foodPiece("Pie", FoodProjectileType::Pie, 0.16f), 5.f},
        {foodPiece("Tea", FoodProjectileType::Tea, 0.12f), 3.f},
        {foodPiece("Cucumber", FoodProjectileType::Cucumber, 0.1f), 1.f},
    };
    for (int i = 0; i < kVillageTurrets; ++i)
        if (PieCameraTurret* turret = buildTurret(scene, i, kTurrets[i], options))
            out.turrets.push_back(turret);
    return out;
}

}  // namespace scenes::village_parts
