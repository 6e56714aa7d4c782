// Who comes to the office and what they do when they get in: the roaming enemy at the
// doors and his hunt, the hiding control, the window with Gena and her hint, and the
// jumpscares of the death sequence.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

void buildVisitors(Scene& scene, Built& b) {
    Object& room = *b.room;
    Object& roomCanvas = *b.roomCanvas;
    office::CCTV& monitor = *b.monitor;
    // The enemy at the doors and the hunt.
    Object& atLeft = makeHidden(scene, "GromdalAtLeftDoor", &room);
    atLeft.transform().setLocalPosition({-1.6f, 0.f, -0.2f});
    Object& atRight = makeHidden(scene, "GromdalAtRightDoor", &room);
    atRight.transform().setLocalPosition({1.6f, 0.f, -0.2f});
    monitor.gromdalAtDoors = {atLeft, atRight};
    Object& hunt = makeHidden(scene, "HuntScream", &room);
    hunt.addComponent<engine::AudioSource>().clip = engine::clips::heartbeat;
    monitor.screamHunt = hunt;
    // Binding: the hiding control is held on the office interface (under the desk): a press
    // hides, a release or the interface going away stops hiding; chekHunt needs no caller,
    // since a release reports at once.
    // Right above the direction button, the widest pad of the room: the one a player
    // reaches for in a hurry.
    auto& hide = makeImage(scene, roomCanvas, "HideButton", {{0.5f, 0.f}, {0.f, 273.f}, {400.f, 144.f}},
                           {0.1f, 0.1f, 0.12f, 0.9f});
    hide.addComponent<office::HideControl>();
    makeLabel(scene, hide, "HideCaption", {{0.5f, 0.5f}, {0.f, 0.f}, {400.f, 144.f}}, "HIDE", 44.f);

    // The window and Gena.
    Object& window = scene.createObject("Window", b.systems);
    window.transform().setLocalPosition({0.f, 1.6f, 2.f});
    Object& genaFigure = makeHidden(scene, "Gena", &window);
    genaFigure.addComponent<engine::AudioSource>().clip = engine::clips::breathing;
    auto& gena = window.addComponent<office::GenaEnemy>();
    gena.gena = genaFigure;
    auto& hint = makeLabel(scene, roomCanvas, "GenaHint", {{0.5f, 1.f}, {0.f, -118.f}, {900.f, 60.f}},
                           "Shine the right light at the window", 40.f, {1.f, 0.85f, 0.6f, 1.f});
    hint.object().setActive(false);
    gena.podskazka = hint.object();
}

void buildJumpscares(Scene& scene, Built& b) {
    Object& officeCamera = *b.officeCamera;
    office::deathScream& deathSequence = *b.death;
    Object& scareCanvas = makeCanvas(scene, "JumpscareCanvas", 20);
    for (int i = 0; i < 5; ++i) {
        Object& j = makePanel(scene, scareCanvas, "Jumpscare" + std::to_string(i), {0.05f, 0.f, 0.f, 1.f});
        // The sting and a scream together at full volume: the loudest moment of a night,
        // over a mix that keeps everything else well below them.
        for (const char* clip : {engine::clips::jumpscare, engine::clips::scream}) {
            auto& s = j.addComponent<engine::AudioSource>();
            s.clip = clip;
            s.playOnAwake = true;
            s.ignoresDucking = true;
        }
        j.setActive(false);
        deathSequence.screamers.emplace_back(j);
    }
    deathSequence.roomCanvas = *b.roomCanvas;
    deathSequence.totalCanvas = *b.total;
    deathSequence.death_UI = *b.deathScreen;
    deathSequence.cameras_Room = {officeCamera};
    deathSequence.telephone = *b.telephone;
    deathSequence.tv_controller = *b.monitor;
}

}  // namespace scenes::office_parts
