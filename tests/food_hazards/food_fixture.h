// A small yard on the fixed-step harness for the food components: ground, the hero
// (mover, input, controller, meters, hit and phrase sources, an animated model with the
// vomit proxy), the follow camera, the meters' fill images, and a toilet view wired to
// a CucumberToiletChallenge behind a black-screen fade. The shared cucumber cooldown is
// cleared as at application start-up.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/player_pie_damage.h"
#include "food_hazards/toilet_camera_shake.h"
#include "food_hazards/vomit_animation_event_proxy.h"
#include "rooms_night/room_transition_fade.h"
#include "village_night/arcade_camera.h"
#include "village_night/third_person_controller.h"

namespace food_test {

// Object layers of the yard. Ground, walls and hero sit on different layers, so a mask built with
// layerBit can pick one without the others: the hero's GroundLayers names the ground alone.
inline constexpr int kGroundLayer = 0;
inline constexpr int kWallLayer = 3;
inline constexpr int kPlayerLayer = 8;

// The pointers below own nothing: the scene holds the objects, and buildYard overwrites the
// pointers each time it runs. After a rebuild they refer to the newest yard, and copies kept from
// before must not be used.
class FoodFixture : public ::testing::Test {
  public:  // table rows reach into the fixture
    static constexpr float kDt = 0.02f;
    engine::Runtime runtime{{.seed = 7}};
    // Bound from runtime, so it has to be declared after it: members are initialised in the order
    // of declaration.
    engine::Scene& scene = runtime.scene();
    engine::Object* heroObject = nullptr;
    village::ThirdPersonController* hero = nullptr;
    food::PlayerPieDamage* meters = nullptr;
    engine::AudioSource* hitSource = nullptr;
    engine::AudioSource* phraseSource = nullptr;
    food::VomitAnimationEventProxy* proxy = nullptr;
    village::ArcadeCamera* camera = nullptr;
    engine::Image* satietyFill = nullptr;
    engine::Image* thirstFill = nullptr;
    food::CucumberToiletChallenge* toilet = nullptr;
    rooms::RoomTransitionFade* fade = nullptr;
    food::ToiletCameraShake* shake = nullptr;
    engine::Object* gameplayUI = nullptr;
    engine::Object* toiletView = nullptr;
    engine::Object* returnPoint = nullptr;

    // Runs before the scene wakes, to change tuning values as a scene builder would.
    std::function<void()> tune;

    // The hooks run before the yard is built, since the cooldown they reset is shared by the whole
    // process and would otherwise carry over from an earlier test.
    void SetUp() override {
        engine::runStartupHooks(runtime);
        build();
    }

    // Creates the yard and applies tune in a single scene build. tune comes after buildYard
    // because it works through pointers such as meters, which are null until then.
    void build() {
        scene.build([&] {
            buildYard();
            if (tune) tune();
        });
        // 0.1 s is 5 frames, so the clock does not stand at 0 when a test body starts; tests
        // measure from now().
        run(0.1f);  // settle on the ground
    }

    // Order matters here: the toilet view is built last because it takes the gameplay camera and
    // stores gameplayUI, which must already be set.
    void buildYard() {
        engine::Object& ground = scene.createObject("Ground");
        ground.setLayer(kGroundLayer);
        // A box 1 m high centred at -0.5 has its top at y = 0, the floor level that other heights
        // count from.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {80, 1, 80};

        engine::Object& cameraObject = scene.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 2.6f, -5.5f});
        engine::Object& ui = scene.createObject("GameplayUI");
        ui.addComponent<engine::Canvas>();
        gameplayUI = &ui;
        engine::Object& heroUI = scene.createObject("HeroUI", &ui);

        engine::Object& h = scene.createObject("Hero");
        heroObject = &h;
        h.setTag("Player");
        h.setLayer(kPlayerLayer);
        h.transform().setPosition({0, 0.02f, 0});
        auto& mover = h.addComponent<engine::CharacterController>();
        mover.radius = 0.3f;
        mover.height = 1.8f;
        // Half of the 1.8 m height, which puts the capsule's bottom at the object's origin: the
        // hero's position is at its feet.
        mover.center = {0, 0.9f, 0};
        mover.skinWidth = 0.02f;
        // Input devices of the machine running the tests are not read, so they cannot move the
        // hero.
        h.addComponent<engine::PlayerInput>().readDevices = false;
        engine::Object& model = scene.createObject("HeroModel", &h);
        auto& animator = model.addComponent<engine::Animator>();
        using Type = engine::AnimatorParameterType;
        for (const char* trigger : {"Fall", "FoodVomit", "DrinkVomit"})
            animator.addParameter(trigger, Type::Trigger);
        proxy = &model.addComponent<food::VomitAnimationEventProxy>();
        hero = &h.addComponent<village::ThirdPersonController>();
        hero->GroundLayers = engine::layerBit(kGroundLayer);
        hero->heroUI = &heroUI;
        hitSource = &h.addComponent<engine::AudioSource>();
        hitSource->spatialBlend = 1.f;
        engine::Object& voice = scene.createObject("HeroVoice", &h);
        phraseSource = &voice.addComponent<engine::AudioSource>();
        phraseSource->spatialBlend = 1.f;

        satietyFill = &fillImage(ui, "SatietyFill");
        thirstFill = &fillImage(ui, "ThirstFill");
        meters = &h.addComponent<food::PlayerPieDamage>();
        meters->progressFillImage = satietyFill;
        meters->thirstFillImage = thirstFill;
        meters->pieHitSound = engine::clips::eat;
        meters->teaHitSound = engine::clips::drink;
        meters->cucumberHitSound = engine::clips::refusal;
        meters->phraseAudioSource = phraseSource;
        meters->hungryPhrases = {engine::clips::growl, engine::clips::scream, engine::clips::breathing};

        camera = &cameraObject.addComponent<village::ArcadeCamera>();
        camera->target = &h;

        buildToilet(cameraObject);
    }

    // Makes a 400 by 30 bar under parent. It starts half full, so a test can tell a bar the meters
    // have emptied from one left as created.
    engine::Image& fillImage(engine::Object& parent, const char* name) {
        engine::Object& o = scene.createObject(name, &parent);
        o.addComponent<engine::RectTransform>().fixed({0.5f, 0.9f}, {0, 0}, {400, 30});
        auto& image = o.addComponent<engine::Image>();
        image.fillMethod = engine::FillMethod::Horizontal;
        image.setFillAmount(0.5f);  // the meters set it at creation
        return image;
    }

    // The toilet view: its own camera and canvas with the bar (600 wide, centred), the
    // zone and the slider; the fade's black panel; the door; the models; the return point.
    void buildToilet(engine::Object& gameplayCamera) {
        engine::Object& view = scene.createObject("ToiletMode");
        toiletView = &view;
        engine::Object& toiletCamera = scene.createObject("ToiletCamera", &view);
        toiletCamera.transform().setLocalPosition({0, 1.5f, 0});
        shake = &toiletCamera.addComponent<food::ToiletCameraShake>();
        engine::Object& canvas = scene.createObject("ToiletCanvas", &view);
        canvas.addComponent<engine::Canvas>();
        engine::Object& bar = scene.createObject("Bar", &canvas);
        auto& barRect = bar.addComponent<engine::RectTransform>().fixed({0.5f, 0.2f}, {0, 0}, {600, 40});
        engine::Object& zone = scene.createObject("HitZone", &bar);
        // Anchored at 0.2 of the 600 wide bar, 120 from its left end, while the slider below
        // begins at the middle, 300 from that end. With widths of 100 and 10 the two do not
        // overlap at the start.
        auto& zoneRect = zone.addComponent<engine::RectTransform>().fixed({0.2f, 0.5f}, {0, 0}, {100, 40});
        engine::Object& slider = scene.createObject("Slider", &bar);
        auto& sliderRect = slider.addComponent<engine::RectTransform>().fixed({0.5f, 0.5f}, {0, 0}, {10, 50});
        engine::Object& progress = scene.createObject("Progress", &canvas);
        auto& progressImage = progress.addComponent<engine::Image>();

        engine::Object& cover = scene.createObject("FadeCanvas");
        // A higher sorting order than the other canvases, which keep their default, draws the
        // black panel over the gameplay and toilet views.
        cover.addComponent<engine::Canvas>().sortingOrder = 100;
        engine::Object& black = scene.createObject("Black", &cover);
        black.addComponent<engine::RectTransform>().stretch();
        black.addComponent<engine::Image>().color = {0, 0, 0, 1};
        black.addComponent<engine::CanvasGroup>();
        fade = &black.addComponent<rooms::RoomTransitionFade>();
        fade->transitionSound = engine::clips::doorCreak;
        black.addComponent<engine::AudioSource>();

        engine::Object& door = scene.createObject("ToiletDoor");
        auto& doorAnimator = door.addComponent<engine::Animator>();
        doorAnimator.addParameter("Close", engine::AnimatorParameterType::Bool);
        engine::Object& original = scene.createObject("OutdoorToilet");
        engine::Object& inside = scene.createObject("ToiletInside");
        engine::Object& point = scene.createObject("ToiletReturn");
        returnPoint = &point;
        // Away from the hero's start at the origin and turned by 90 degrees, so a return shows in
        // both position and heading.
        point.transform().setPosition({6, 0.02f, 4});
        point.transform().setEulerAngles({0, 90, 0});

        // The challenge sits outside ToiletMode, the object it is given as its view: switching
        // that object off would also switch off anything placed beneath it.
        engine::Object& challenge = scene.createObject("ToiletChallenge");
        toilet = &challenge.addComponent<food::CucumberToiletChallenge>();
        toilet->gameplayCameraObject = &gameplayCamera;
        toilet->gameplayUIObject = gameplayUI;
        toilet->toiletModeObject = &view;
        toilet->playerReturnPoint = &point;
        toilet->originalToiletModel = &original;
        toilet->gameplayToiletModel = &inside;
        toilet->movementBar = &barRect;
        toilet->hitZone = &zoneRect;
        toilet->movingSlider = &sliderRect;
        toilet->progressFill = &progressImage;
        toilet->fartAudioSource = &challenge.addComponent<engine::AudioSource>();
        toilet->fartClips = {engine::clips::chopWood, engine::clips::stepWood};
        toilet->cameraShake = shake;
        toilet->toiletDoorAnimator = &doorAnimator;
        toilet->transitionFade = fade;
    }

    // Rounds to whole frames. 0.1 / 0.02 in floats may come out slightly below 5, and a plain cast
    // would then lose a frame.
    void run(float seconds) { runtime.run(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    // Frames until the condition holds (at most the limit); returns the seconds taken.
    float runUntil(const std::function<bool()>& done, float limitSeconds) {
        // The condition is tested before each frame, so one that already holds costs no frame and
        // returns 0. Running into the limit reports no failure; the caller has to check afterwards
        // what it waited for.
        float t = 0.f;
        while (!done() && t < limitSeconds) {
            runtime.frame(kDt);
            t += kDt;
        }
        return t;
    }
    float now() { return static_cast<float>(runtime.time().time()); }
};

}  // namespace food_test
