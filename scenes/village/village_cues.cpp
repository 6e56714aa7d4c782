/*
 * Builds the night's sound sources once, then turns changes in the night into cues.
 * buildVillageSounds hands one VillageCues the objects to watch and the sources to play, while the
 * looping background runs without it. Each frame update() compares the window, the guard and the
 * turrets with what it saw the frame before and acts on the difference, so a lasting state gives
 * one cue instead of one a frame. The lamp and the world's objects must exist before the building
 * runs.
 */
#include "scenes/village/village_cues.h"

#include <string>

#include "engine/audio/clip_names.h"
#include "engine/audio/sound_scatter.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "food_hazards/pie_camera_turret.h"
#include "scenes/shared/cue_sounds.h"

namespace scenes::village_parts {

using engine::Object;
using localization::Cue;

namespace {
localization::CuePlace placeOf(const engine::Object& o, const engine::AudioListener* ears) {
    return localization::placeOf(o.transform().position(), ears);
}

// Clip and looping are left to the caller: the hum and the steps set both, while a turret's beeper
// gets its clip with each one-shot.
engine::AudioSource& positioned(Object& on, float volume, float maxDistance) {
    auto& s = on.addComponent<engine::AudioSource>();
    s.spatialBlend = 1.f;
    s.minDistance = 2.f;
    s.maxDistance = maxDistance;
    s.volume = volume;
    return s;
}

// Each call adds a source of its own, so several beds on one object sound together.
engine::AudioSource& bed(Object& on, const char* clip, float volume) {
    auto& s = on.addComponent<engine::AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.playOnAwake = true;
    s.volume = volume;
    return s;
}
}  // namespace

void VillageCues::update() {
    const engine::AudioListener* listener = ears.get();
    // An empty reference counts as not shown, the same as an inactive object.
    const bool shown = genaAtWindow && genaAtWindow->activeInHierarchy();
    if (shown && !genaShown_)
        playCue(captions.get(), windowGrowl.get(), engine::clips::growl, 1.f, Cue::GenaAtHouseWindow,
                placeOf(*genaAtWindow, listener));
    // Stored on every frame, so once she has gone, her next appearance growls again.
    genaShown_ = shown;

    const bool running = guardAnimator && guardAnimator->getBool("IsRunning");
    // The caption hangs on the steps' source too: without one, neither is given. A missing
    // animator reads as not running, which stops steps already playing.
    if (engine::AudioSource* steps = guardSteps.get(); steps && running != guardRunning_) {
        if (running) {
            steps->play();
            if (captions) captions->show(Cue::GuardRunsToLamp, placeOf(steps->object(), listener));
        } else {
            steps->stop();
        }
    }
    guardRunning_ = running;

    for (Turret& t : turrets) {
        const food::PieCameraTurret* turret = t.turret.get();
        if (!turret) continue;
        const bool warning = turret->warningActive();
        // The caption comes once, as the warning starts, while the beep below follows the light:
        // on, off and on again within one warning gives one caption and two beeps.
        if (warning && !t.warning && captions)
            captions->show(Cue::TurretWarning, placeOf(turret->object(), listener));
        t.warning = warning;
        // A beep each time the red light blinks on.
        const engine::Light* red = turret->redWarningLight.get();
        // A turret without a red light reads as dark: it gives no beep, but its caption still
        // shows.
        const bool redOn = red && red->enabled();
        if (redOn && !t.redOn && t.beeper) t.beeper->playOneShot(engine::clips::turretBeep);
        t.redOn = redOn;
    }
}

void buildVillageSounds(engine::Scene& scene, const World& world, const Hero& hero,
                        const std::vector<food::PieCameraTurret*>& turrets, Object& canvas) {
    auto& ears = hero.object->addComponent<engine::AudioListener>();
    Object& root = scene.createObject("VillageSounds");
    // The bed: the wind over a low drone and the insects, flat and looping from the start;
    // the lamp's hum at the lamp; dogs far out past the houses and the houses' timbers
    // creaking nearer, now and then.
    bed(root, engine::clips::wind, 0.45f);
    bed(root, engine::clips::ambientDrone, 0.3f);
    bed(root, engine::clips::crickets, 0.3f);
    // The lamp is looked up by name, and without it the night just has no hum.
    if (Object* lamp = scene.findByName("LampLight")) {
        auto& hum = positioned(*lamp, 0.5f, 16.f);
        hum.clip = engine::clips::lightBuzz;
        hum.loop = true;
        hum.playOnAwake = true;
    }
    scene.createObject("DistantDogs", &root).addComponent<engine::SoundScatter>().settings = {
        .clips = {engine::clips::dogBark},
        .minGap = 10.f,
        .maxGap = 24.f,
        .minRadius = 40.f,
        .radius = 60.f,
        .minVolume = 0.5f,
        .maxVolume = 0.9f,
        .maxDistance = 110.f,
        .seed = 0xd095};
    // This ring ends at 24, well inside the 40 where the dogs' begins, so the two stay apart.
    scene.createObject("HouseCreaks", &root).addComponent<engine::SoundScatter>().settings = {
        .clips = {engine::clips::woodCreak, engine::clips::doorCreak},
        .minGap = 7.f,
        .maxGap = 16.f,
        .minRadius = 12.f,
        .radius = 24.f,
        .height = 1.5f,
        .minVolume = 0.3f,
        .maxVolume = 0.6f,
        .minPitch = 0.75f,
        .maxPitch = 1.f,
        .maxDistance = 40.f,
        .seed = 0xc4ea};

    auto& cues = root.addComponent<VillageCues>();
    cues.ears = ears;
    cues.genaAtWindow = world.genaAtWindow;
    if (world.genaAtWindow) {
        // Beside the window, not on Gena: she is hidden (and her sources silent) until she shows.
        Object& at = scene.createObject("GenaWindowSound", &root);
        // The position is taken once, here; the source doesn't follow the window object if that is
        // moved later.
        at.transform().setPosition(world.genaAtWindow->transform().position());
        cues.windowGrowl = positioned(at, 1.f, 45.f);
    }
    if (world.guardModel) cues.guardAnimator = world.guardModel->getComponent<engine::Animator>();
    if (world.guard) {
        // No playOnAwake here, unlike the hum: update() starts and stops this loop with the
        // guard's running.
        auto& steps = positioned(*world.guard, 0.8f, 35.f);
        steps.clip = engine::clips::stepGrass;
        steps.loop = true;
        steps.pitch = 1.6f;
        cues.guardSteps = steps;
    }
    for (food::PieCameraTurret* t : turrets) {
        // A turret without a pivot has no place for a beeper and is left out of the watch, so it
        // gets no caption either.
        if (!t || !t->rotationPivot) continue;
        auto& beeper = positioned(*t->rotationPivot, 0.5f, 18.f);
        cues.turrets.push_back({.turret = t, .beeper = beeper});
    }
    // Mid-height at the sides, clear of the hero in the middle, the attack button and the
    // joystick below and the clock, hints and notifications at the top.
    cues.captions =
        makeCueCaptions(scene, canvas,
                        {.left = {.anchor = {0.f, 0.5f}, .position = {330.f, 120.f}, .size = {620.f, 84.f}},
                         .right = {.anchor = {1.f, 0.5f}, .position = {-330.f, 120.f}, .size = {620.f, 84.f}},
                         .centre = {.anchor = {0.5f, 1.f}, .position = {0.f, -370.f}, .size = {620.f, 84.f}},
                         .fontSize = 30.f});
}

}  // namespace scenes::village_parts
