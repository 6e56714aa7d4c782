// Binding choices (what the night's components leave to the scene):
// - VillageNightManager: the clock, energy bar and percent labels of the play UI; the end
//   screens on their own canvas. onSixAM and onWin end play: a toilet challenge is
//   cancelled (it runs on real time and would go on under the end screen), the play UI,
//   the pause button and the pause menu go and the hero's controls lock (time stops too,
//   pauseOnFinish). A house raid is left as it stands, under the end screen.
//   onEnergyEmpty turns the percent red; a restore is not offered, so it stays so.
// - The end screens' menu buttons restore time scale 1 and load the menu.
// - GenaWindowEvent: Gena at house kGenaWindowHouse's window, the guard from the shed to
//   the lamp, the hint and hit counter of the play UI. A hit shakes the camera a little
//   (onSuccessfulAttack), the catch a lot (onAllAttacksCompleted); onGuardExposed and
//   onGuardHidden are left to the look's sounds.
// - GuardAttackZone: the square in front of the lamp; its button is the play UI's
//   AttackButton, whose click is AttackGuard. The button sits in HeroControls, the
//   hero's heroUI, so a hero who is down or vomiting cannot hit.
// - The hero's touch controls (HeroControls > TouchControls, shown while played by
//   touch): the joystick is his movement while a finger holds it (HeroStickInput), the
//   jump button raises his jump flag while held, the attack button holds his attack
//   (AttackButtonDown / AttackButtonUp); a drag on the right half (TurnField) turns him
//   in the window (app/desktop/hero_turn.h).
// - GenaPresenceEvent: her village model and the notification panel; onGenaAppeared puts
//   the model beside the hero (GenaBesideHero), so the panel says she is near (not the
//   window event's "at the window", which its hint may be showing at the same moment).
//   Safe zones by the well and the chapel.
// - HouseRaidChallenge: one for every house. Each house's entry trigger first points it at
//   that house's room (HouseRoomSelector), then asks for the raid (HouseRaidTrigger). The
//   gameplay camera is the hero's camera and the gameplay UI the play UI (hidden during a
//   raid); the room's camera shows while its mini-game does. The tap button's click is
//   RegisterTap, and so is a finger landing anywhere else on the raid's view (TapArea):
//   both click as a finger lands; the first tap plays a click. The caught cutscene ends
//   after 2.5 s (CaughtCutsceneEnd on onGuardCaught). Three return points on the square.
// - The clock's texts follow the language (12 AM ... 6 AM, 12 ночи ... 6 утра), and so do
//   the hints and the notification the night's events write (their own texts are Russian).
// - SkinsChek dresses the hero in the stored skin (the look's hero model wears it).
// - InitDeal serves the 3 AM interstitial; the pause menu pauses and leaves for the menu.
// - The food hazards (turrets, the hero's meters, the toilet): see village_food.h.
#include "scenes/village/village_scene.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button_hold.h"
#include "engine/ui/on_screen_joystick.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "localization/fps_cap.h"
#include "localization/localization.h"
#include "localization/pause_menu.h"
#include "localization/quality_sett.h"
#include "meta/init_deal.h"
#include "meta/scene_indices.h"
#include "meta/skins_chek.h"
#include "scenes/shared/localized_fields.h"
#include "scenes/shared/night_clock_texts.h"
#include "scenes/village/village_bindings.h"
#include "scenes/village/village_cues.h"
#include "scenes/village/village_food.h"
#include "scenes/village/village_scene_parts.h"
#include "scenes/village/village_touch_input.h"
#include "village_night/arcade_camera.h"
#include "village_night/gena_no_spawn_zone.h"
#include "village_night/gena_presence_event.h"
#include "village_night/gena_window_event.h"
#include "village_night/guard_attack_zone.h"
#include "village_night/guard_house_patrol.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/house_raid_trigger.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

namespace scenes {

using engine::Object;

namespace village_parts {

Hero buildHero(engine::Scene& scene) {
    Hero h;
    Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.f, 2.6f, -11.5f});
    camera.transform().lookAt({0.f, 1.3f, -6.f});

    Object& hero = scene.createObject("Hero");
    hero.setTag("Player");
    hero.setLayer(kVillageHeroLayer);
    hero.transform().setPosition({0.f, 0.02f, -6.f});
    auto& mover = hero.addComponent<engine::CharacterController>();
    mover.radius = 0.28f;
    mover.height = 1.8f;
    mover.center = {0.f, 0.9f, 0.f};
    mover.skinWidth = 0.02f;
    mover.stepOffset = 0.25f;
    auto& input = hero.addComponent<engine::PlayerInput>();
    hero.addComponent<HeroStickInput>();  // after the input, before the controller reads it
    Object& model = scene.createObject("HeroModel", &hero);
    auto& animator = model.addComponent<engine::Animator>();
    using Type = engine::AnimatorParameterType;
    for (auto [name, type] : {std::pair{"Speed", Type::Float},
                              {"Jump", Type::Bool},
                              {"isAttacking", Type::Bool},
                              {"Fall", Type::Trigger},
                              {"FoodVomit", Type::Trigger},
                              {"DrinkVomit", Type::Trigger}})
        animator.addParameter(name, type);
    animator.addState("Locomotion", 0.f, true);
    animator.setDefaultState("Locomotion");
    auto& controller = hero.addComponent<village::ThirdPersonController>();
    controller.GroundLayers = engine::layerBit(kVillageGroundLayer);
    // The attack plays for half a second (the clip's end event).
    animator.addState("Attack", 0.5f, false);
    animator.addTransition({.from = "Locomotion",
                            .to = "Attack",
                            .conditions = {{"isAttacking", engine::AnimatorCondition::Mode::If}}});
    animator.addTransition({.from = "Attack", .to = "Locomotion", .conditions = {}, .exitTime = 1.f});
    animator.addEvent("Attack", 0.99f, [c = engine::Ref<village::ThirdPersonController>(&controller)] {
        if (c) c->EndAttack();
    });

    auto& follow = camera.addComponent<village::ArcadeCamera>();
    follow.target = &hero;
    follow.input = &input;
    follow.collisionLayers = engine::layerBit(kVillageGroundLayer);
    h.object = &hero;
    h.controller = &controller;
    h.camera = &camera;
    return h;
}

}  // namespace village_parts

namespace {

using namespace village_parts;

template <class T>
void onClick(engine::Button& button, engine::Ref<T> target, void (T::*op)()) {
    button.onClick.add([target, op] {
        if (T* t = target.get()) (t->*op)();
    });
}

void bindEndOfNight(village::VillageNightManager& night, const Interface& ui, const Hero& hero,
                    localization::pause_menu& pause, food::CucumberToiletChallenge* toilet) {
    const auto endPlay = [toilet = engine::Ref<food::CucumberToiletChallenge>(toilet),
                          play = engine::Ref<Object>(ui.gameplayUI),
                          pauseButton = engine::Ref<Object>(&ui.pauseButton->object()),
                          raidPause = engine::Ref<Object>(&ui.raidPauseButton->object()),
                          menu = engine::Ref<localization::pause_menu>(&pause),
                          h = engine::Ref<village::ThirdPersonController>(hero.controller)] {
        // First: its restore brings the play UI back and unlocks the hero.
        if (toilet) toilet->CancelChallenge();
        if (play) play->setActive(false);
        if (pauseButton) pauseButton->setActive(false);
        if (raidPause) raidPause->setActive(false);
        if (menu) menu->setEnabled(false);
        if (h) h->SetGameplayControlLocked(true);
    };
    night.onSixAM.add(endPlay);
    night.onWin.add(endPlay);
    night.onEnergyEmpty.add([label = engine::Ref<engine::Text>(ui.energyPercent)] {
        if (label) label->color = {0.9f, 0.15f, 0.1f, 1.f};
    });
    for (engine::Button* b : {ui.winMenuButton, ui.loseMenuButton})
        b->onClick.add([s = &night.scene()] {
            s->time().setTimeScale(1.f);
            s->runtime().loadScene(meta::scene::menu);
        });
}

// The thumbs' controls: the stick moves the hero, the jump button raises his jump flag
// while held (as Space does), his attack button holds his attack (repeated while held).
void bindTouchControls(const Hero& hero, const Interface& ui) {
    hero.object->getComponent<HeroStickInput>()->joystick = ui.joystick;
    auto& jump = ui.jumpButton->object().addComponent<engine::ButtonHold>();
    const engine::Ref<engine::PlayerInput> input(hero.object->getComponent<engine::PlayerInput>());
    jump.onDown.add([input] {
        if (input) input->jump = true;
    });
    jump.onUp.add([input] {
        if (input) input->jump = false;
    });
    auto& attack = ui.heroAttackButton->object().addComponent<engine::ButtonHold>();
    const engine::Ref<village::ThirdPersonController> h(hero.controller);
    attack.onDown.add([h] {
        if (h) h->AttackButtonDown();
    });
    attack.onUp.add([h] {
        if (h) h->AttackButtonUp();
    });
}

void bindPause(localization::pause_menu& pause, const Interface& ui) {
    pause.pause_ui = ui.pausePanel;
    const engine::Ref<localization::pause_menu> p(&pause);
    onClick(*ui.pauseButton, p, &localization::pause_menu::pause_button);
    onClick(*ui.raidPauseButton, p, &localization::pause_menu::pause_button);
    onClick(*ui.pauseResume, p, &localization::pause_menu::resume_button);
    onClick(*ui.pauseExit, p, &localization::pause_menu::exit_button);
}

}  // namespace

void buildVillageScene(engine::Scene& scene) {
    localization::Localization::ensure(scene);
    World world = buildWorld(scene);
    Hero hero = buildHero(scene);
    Interface ui = buildInterface(scene);
    const FoodHazards food = buildFoodHazards(scene, {.hero = hero.object,
                                                      .heroModel = hero.object->findChild("HeroModel"),
                                                      .gameplayCamera = hero.camera,
                                                      .gameplayUI = ui.gameplayUI});

    NightClockTexts& clockTexts = addNightClockTexts(scene);  // wakes before the clock
    LocalizedFields& texts = addLocalizedFields(scene);
    Object& systems = scene.createObject("VillageSystems");
    auto& night = systems.addComponent<village::VillageNightManager>();
    night.clockText = ui.clock;
    clockTexts.bind(night);
    night.energyFillImage = ui.energyFill;
    night.energyPercentText = ui.energyPercent;
    night.loseScreen = ui.loseScreen;
    night.winScreen = ui.winScreen;

    auto& lamp = systems.addComponent<village::GenaWindowEvent>();
    lamp.nightManager = &night;
    lamp.genaAtWindowObject = world.genaAtWindow;
    lamp.guardActor = world.guard;
    lamp.guardHiddenPoint = world.hidingPoint;
    lamp.guardLampPoint = world.lampPoint;
    texts.bind(lamp.warningText, "village_gena_steps");
    texts.bind(lamp.genaAtWindowText, "village_gena_at_window");
    texts.bind(lamp.attackText, "village_guard_out");
    texts.bind(lamp.missedText, "village_guard_hid");
    texts.bind(lamp.hitTextPrefix, "village_hit_prefix");
    texts.bind(lamp.caughtText, "village_guard_caught_hint");
    lamp.guardAnimator = world.guardModel->getComponent<engine::Animator>();
    lamp.hintRoot = ui.hintRoot;
    lamp.hintText = ui.hintText;
    lamp.attackCounterText = ui.hitCounter;
    const engine::Ref<village::ThirdPersonController> heroRef(hero.controller);
    lamp.onSuccessfulAttack.add([heroRef] {
        if (heroRef) heroRef->PlayHitCameraBob(0.12f, 0.15f, 0.f);
    });
    lamp.onAllAttacksCompleted.add([] {
        if (village::ArcadeCamera* c = village::ArcadeCamera::Instance()) c->BigShake();
    });

    hero.controller->heroUI = ui.heroControls;
    bindTouchControls(hero, ui);
    auto& zone = world.attackZone->addComponent<village::GuardAttackZone>();
    zone.genaEvent = &lamp;
    zone.attackButtonObject = &ui.attackButton->object();
    onClick(*ui.attackButton, engine::Ref<village::GuardAttackZone>(&zone),
            &village::GuardAttackZone::AttackGuard);

    auto& gena = systems.addComponent<village::GenaPresenceEvent>();
    gena.nightManager = &night;
    gena.genaModel = world.genaModel;
    gena.notificationRoot = ui.notification;
    gena.notificationText = ui.notificationText;
    texts.bind(gena.genaAppearedText, "village_gena_near");
    auto& beside = systems.addComponent<GenaBesideHero>();
    beside.gena = world.genaModel;
    beside.hero = heroRef;
    gena.onGenaAppeared.add([b = engine::Ref<GenaBesideHero>(&beside)] {
        if (b) b->Place();
    });
    for (Object* z : world.safeZones) z->addComponent<village::GenaNoSpawnZone>().genaEvent = &gena;

    auto& tapSound = systems.addComponent<engine::AudioSource>();
    auto& raid = systems.addComponent<village::HouseRaidChallenge>();
    raid.nightManager = &night;
    raid.genaEvent = &gena;
    raid.gameplayCameraObject = hero.camera;
    raid.gameplayUIObject = ui.gameplayUI;
    raid.emptyHouseCutsceneObject = ui.emptyCutscene;
    raid.tapInputUIObject = ui.tapInput;
    raid.tapProgressBarObject = ui.tapBar;
    raid.tapProgressFill = ui.tapFill;
    raid.guardEscapeCutsceneObject = ui.escapeCutscene;
    raid.guardCaughtCutsceneObject = ui.caughtCutscene;
    raid.tapAudioSource = &tapSound;
    raid.firstTapSound = engine::clips::uiClick;
    for (Object* p : world.returnPoints) raid.randomReturnPoints.push_back(p);
    const HouseRoom& first = world.rooms[0];
    raid.tapMiniGameObject = first.interior;
    raid.guardAtHomeModel = first.guard;
    raid.guardPatrol = first.patrol;
    raid.pieObject = first.pie;
    raid.piePositionAtZero = first.pieStart;
    raid.piePositionAtFull = first.pieEnd;
    for (engine::Button* b : {ui.tapButton, ui.tapArea})
        onClick(*b, engine::Ref<village::HouseRaidChallenge>(&raid),
                &village::HouseRaidChallenge::RegisterTap);
    auto& caughtEnd = systems.addComponent<CaughtCutsceneEnd>();
    caughtEnd.raid = &raid;
    raid.onGuardCaught.add([c = engine::Ref<CaughtCutsceneEnd>(&caughtEnd)] {
        if (c) c->Begin();
    });
    for (int i = 0; i < kVillageHouses; ++i) {
        const HouseRoom& room = world.rooms[i];
        room.interior->setActive(false);
        auto& selector = world.entries[i]->addComponent<HouseRoomSelector>();
        selector.raid = &raid;
        selector.interior = room.interior;
        selector.guard = room.guard;
        selector.patrol = room.patrol;
        selector.pie = room.pie;
        selector.pieStart = room.pieStart;
        selector.pieEnd = room.pieEnd;
        world.entries[i]->addComponent<village::HouseRaidTrigger>().houseRaidChallenge = &raid;
    }

    if (Object* canvas = scene.findByName("VillageCanvas"))
        buildVillageSounds(scene, world, hero, food.turrets, *canvas);

    Object& meta = scene.createObject("VillageMeta");
    meta.addComponent<meta::InitDeal>();
    auto& pause = meta.addComponent<localization::pause_menu>();
    meta.addComponent<localization::QualitySett>();
    meta.addComponent<localization::FPSCap>();
    meta.addComponent<meta::SkinsChek>();  // the look gives it the hero's model to dress
    bindPause(pause, ui);
    bindEndOfNight(night, ui, hero, pause, food.toilet);
}

}  // namespace scenes
