#include "scenes/office/office_scene.h"

#include <algorithm>
#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/look_timer.h"
#include "office_night/pirozhok.h"
#include "office_night/power_drain.h"
#include "office_night/rand_sound_play.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/scrimer_sound.h"
#include "office_night/sound_stop.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

// The office's editor. The parts of the builder are declared, in the order they run, in
// office_scene_parts.h; each binding choice is noted once, where it is made ("Binding:").
// Two components of the night are not used by this scene: CamManager (the office's
// cameras are CCTV's CameraViews) and, of the jumpscares, number 3.

namespace scenes {

using engine::Object;
using engine::Scene;
using Param = engine::AnimatorParameterType;

namespace office_parts {

// The scene's per-night tuning (the night table of the monitor sets the rest):
//   night                    1     2     3     4     5     6+
//   power per device per h   8     9     10    11    12    13
//   idle at the doors min s  4     4     3     3     3     3   (the table sets the max)
//   scare-sound chance       30    40    50    60    70    80
//   music-box wind per tick  0.03 on every night (about 10 s of holding winds a third)
// Power: a night of six clock hours with only the monitor up uses 48 (night 1) to 78
// (night 6 and up) of the 100, so the monitor plus a door held shut, or lights left
// on, run it out; a player who shuts a door only while hiding ends night 5 with
// about a quarter left.
void CanvasesFitTheReference::update() {
    if (engine::screenSize() != fittedScreen_ ||
        scene().components<engine::Canvas>().size() != fittedCanvases_)
        fit();
}

void CanvasesFitTheReference::fit() {
    const glm::vec2 screen = engine::screenSize();
    const auto& canvases = scene().components<engine::Canvas>();
    for (engine::Canvas* c : canvases) {
        const glm::vec2 reference = c->referenceResolution;
        c->matchWidthOrHeight = screen.x * reference.y < screen.y * reference.x ? 0.f : 1.f;
    }
    fittedScreen_ = screen;
    fittedCanvases_ = canvases.size();
}

SceneTuning tuningFor(Scene& scene, const OfficeSceneOptions& options) {
    engine::Store& store = engine::Store::of(scene.runtime());
    SceneTuning t;
    // The stored night, read clamped (a level below 1 plays night 1; the monitor and Gena log it).
    t.night = std::max(1, options.customNight ? meta::saved::customNight(store) : meta::saved::level(store));
    constexpr std::array<float, 6> drain{8.f, 9.f, 10.f, 11.f, 12.f, 13.f};
    t.powerDrainPerHour = drain[static_cast<std::size_t>(std::min(t.night, 6) - 1)];
    t.idleDoorMinimum = t.night >= 3 ? 3.f : 4.f;
    t.scareChance = std::min(20 + 10 * t.night, 99);
    return t;
}

Object& makeHidden(Scene& scene, const char* name, Object* parent) {
    Object& o = scene.createObject(name, parent);
    o.setActive(false);
    return o;
}

void buildOfficeRoom(Scene& scene, Built& b, const SceneTuning& tuning) {
    Object& game = scene.createObject("Office");
    Object& room = scene.createObject("OfficeRoom", &game);
    Object& roomDark = makeHidden(scene, "OfficeRoomDark", &game);
    Object& gromdalDark = makeHidden(scene, "GromdalDark", &roomDark);
    Object& officeCamera = scene.createObject("OfficeCamera", &game);
    officeCamera.transform().setLocalPosition({0.f, 1.3f, -0.8f});
    officeCamera.transform().setLocalEulerAngles({8.f, 0.f, 0.f});
    auto& eye = officeCamera.addComponent<engine::Camera>();
    eye.fieldOfView = 62.f;
    eye.fogStart = 3.f;
    eye.fogEnd = 11.f;
    auto& officeEars = officeCamera.addComponent<engine::AudioListener>();
    scene.createObject("Desk", &room).transform().setLocalPosition({0.f, 0.75f, 0.6f});
    Object& telephone = scene.createObject("Telephone", &room);
    telephone.transform().setLocalPosition({0.5f, 0.8f, 0.6f});
    auto& telephoneVoice = telephone.addComponent<engine::AudioSource>();
    // The night's mix: the message, the ambience and the monitor stay well under the
    // jumpscares (buildJumpscares), which play at full volume. The message is recorded
    // quieter than they are (about -16 dBFS RMS) and ducks the rest (office_telephone.cpp).
    telephoneVoice.volume = 1.f;

    Object& ambience = scene.createObject("Ambience");
    {
        auto& drone = ambience.addComponent<engine::AudioSource>();
        drone.clip = engine::clips::ambientDrone;
        drone.loop = true;
        drone.playOnAwake = true;
        drone.volume = 0.45f;
        auto& rain = ambience.addComponent<engine::AudioSource>();
        rain.clip = engine::clips::rain;
        rain.loop = true;
        rain.playOnAwake = true;
        rain.volume = 0.25f;
    }
    // Scare sounds by chance through the night; more likely on later nights.
    Object& scares = scene.createObject("ScareSounds", &ambience);
    scares.addComponent<engine::AudioSource>().volume = 0.8f;
    auto& scare = scares.addComponent<office::scrimerSound>();
    scare.clips = {engine::clips::growl, engine::clips::breathing, engine::clips::doorCreak,
                   engine::clips::stepWood};
    scare.krand = tuning.scareChance;
    scare.time1 = 20.f;
    scare.time2 = 40.f;

    Object& deathAnimation = scene.createObject("DeathAnimation", &game);
    auto& deathAnimator = deathAnimation.addComponent<engine::Animator>();
    deathAnimator.addParameter("death", Param::Bool);
    deathAnimator.addState("Idle", 0.f);
    deathAnimator.addState("Death", 2.f);
    deathAnimator.addTransition({.from = "Idle", .to = "Death", .conditions = {{"death"}}});

    b.game = &game;
    b.room = &room;
    b.roomDark = &roomDark;
    b.gromdalDark = &gromdalDark;
    b.officeCamera = &officeCamera;
    b.eye = &eye;
    b.ears = &officeEars;
    b.telephone = &telephone;
    b.telephoneVoice = &telephoneVoice;
    b.ambience = &ambience;
    b.deathAnimator = &deathAnimator;
}

// One batch at a time: shaping again while a batch is shaped, baked or waits to be
// handed in would start a second shaping loop beside the first and zero the count of
// the batch in the stove (a batch of five would then hand in as the new batch's count).
// So the pie button takes taps only while the kitchen is idle.
bool KitchenIdle::idle(const office::Pirozhok& k) {
    return !k.lepka && !k.bake && !(k.dropButton && k.dropButton->activeSelf());
}

void KitchenIdle::update() {
    if (button && kitchen) button->interactable = idle(*kitchen);
}

// Binding: the pie button opens the shaping table (its interface, hidden when a batch
// goes into the stove) and starts a batch; the wood button opens the chopping view
// (hidden by the kitchen when chopping ends) and starts chopping.
void bindKitchenButtons(Built& b) {
    engine::Ref<office::Pirozhok> kitchen = *b.kitchen;
    engine::Ref<Object> shapingUI = b.kitchen->lepkaUI, choppingView = b.kitchen->cameraRubka;
    bind(*b.pirogButton, [kitchen, shapingUI] {
        if (!kitchen || !KitchenIdle::idle(*kitchen)) return;
        if (shapingUI) shapingUI->setActive(true);
        kitchen->startLepka();
    });
    auto& idle = b.pirogButton->object().addComponent<KitchenIdle>();
    idle.button = *b.pirogButton;
    idle.kitchen = kitchen;
    bind(*b.rubkaButton, [kitchen, choppingView] {
        if (!kitchen) return;
        if (choppingView) choppingView->setActive(true);
        kitchen->startRubka();
    });
}

}  // namespace office_parts

void buildOfficeScene(Scene& scene, const OfficeSceneOptions& options) {
    using namespace office_parts;
    const SceneTuning tuning = tuningFor(scene, options);
    // The parts in creation order: it is the order the night's components update in.
    Built b;
    buildOfficeRoom(scene, b, tuning);
    buildClockAndScreens(scene, b, options, tuning);
    buildDoorsAndLights(scene, b);
    buildVisitors(scene, b);
    buildTutorial(scene, b);
    buildJumpscares(scene, b);
    buildMonitor(scene, b, tuning);
    buildKitchen(scene, b);
    buildTelephone(scene, b);
    buildCues(scene, b);
    bindKitchenButtons(b);
}

}  // namespace scenes
