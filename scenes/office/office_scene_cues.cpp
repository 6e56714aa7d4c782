// The builder's part for the sounds that tell where a danger is (office_cues.h): their
// sources and their captions' slots.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/sound_scatter.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_cues.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/cue_sounds.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

namespace {
// A flat (2D) source panned to its side: heard the same through the office's ears and a camera's.
engine::AudioSource& pannedSource(Object& on, float pan, float volume) {
    auto& s = on.addComponent<engine::AudioSource>();
    s.stereoPan = pan;
    s.volume = volume;
    return s;
}
}  // namespace

void buildCues(Scene& scene, Built& b) {
    Object& sounds = scene.createObject("CueSounds", b.game);
    auto& cues = sounds.addComponent<OfficeCues>();
    cues.monitor = *b.monitor;
    cues.musicBox = *b.musicBox;
    cues.tune = b.musicBox->aud;
    if (Object* window = scene.findByName("Window")) cues.gena = window->getComponent<office::GenaEnemy>();
    // Steps in the house ahead, the doors hard to their sides, the window ahead above the TV.
    cues.steps = pannedSource(scene.createObject("CueSteps", &sounds), 0.f, 0.8f);
    cues.atLeftDoor = pannedSource(scene.createObject("CueLeftDoor", &sounds), -0.85f, 0.9f);
    cues.atRightDoor = pannedSource(scene.createObject("CueRightDoor", &sounds), 0.85f, 0.9f);
    cues.window = pannedSource(scene.createObject("CueWindow", &sounds), 0.f, 0.7f);
    cues.musicBoxAlarm = pannedSource(scene.createObject("CueMusicBox", &sounds), 0.f, 0.6f);

    // The house around the office creaking now and then, under the drone and the rain: with
    // the ambience, so the night's end silences it with the rest.
    scene.createObject("HouseCreaks", b.ambience).addComponent<engine::SoundScatter>().settings = {
        .clips = {engine::clips::woodCreak, engine::clips::doorCreak},
        .minGap = 9.f,
        .maxGap = 20.f,
        .minRadius = 3.f,
        .radius = 8.f,
        .height = 1.5f,
        .minVolume = 0.2f,
        .maxVolume = 0.45f,
        .minPitch = 0.7f,
        .maxPitch = 0.95f,
        .maxDistance = 16.f,
        .seed = 0x0ff1ce};

    // One line each, over the hiding pad: the left and right ones side by side between the
    // door and light buttons of either side, the centre one above them at the foot of the
    // TV's picture; on the monitor above the feed buttons and the music box's panel. Clear
    // of the window and the telephone's captions at the top.
    cues.captions =
        makeCueCaptions(scene, *b.total,
                        {.left = {.anchor = {0.f, 0.f}, .position = {714.f, 376.f}, .size = {480.f, 60.f}},
                         .right = {.anchor = {1.f, 0.f}, .position = {-714.f, 376.f}, .size = {480.f, 60.f}},
                         .centre = {.anchor = {0.5f, 0.f}, .position = {0.f, 440.f}, .size = {600.f, 60.f}},
                         .fontSize = 28.f});
}

}  // namespace scenes::office_parts
