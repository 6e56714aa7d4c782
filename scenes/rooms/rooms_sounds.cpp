#include "scenes/rooms/rooms_sounds.h"

#include <string>
#include <utility>

#include "engine/audio/clip_names.h"
#include "engine/audio/sound_scatter.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "first_person/controller.h"
#include "rooms_night/room_teleport_sequence.h"
#include "scenes/rooms/rooms_layout.h"
#include "scenes/shared/cue_sounds.h"

namespace scenes::rooms_parts {

using engine::Object;
using namespace rooms_layout;

void RoomsCues::update() {
    const rooms::RoomTeleportSequence* s = sequence.get();
    if (!s) return;
    const int room = s->CurrentRoomNumber();
    if (room != room_ && room == s->RoomCount() && captions)
        captions->show(localization::Cue::BreathBehindDoor);
    room_ = room;
}

void buildRoomsSounds(engine::Scene& scene, rooms::RoomTeleportSequence& sequence,
                      first_person::Controller& player, Object& canvas) {
    Object& root = scene.createObject("RoomsSounds");
    // The bed: the rooms' air and a faint drone, flat; each room's light humming at its
    // ceiling (the rooms stand far enough apart that only the player's is heard).
    for (auto [clip, volume] :
         {std::pair{engine::clips::roomTone, 0.5f}, {engine::clips::ambientDrone, 0.15f}}) {
        auto& s = root.addComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.playOnAwake = true;
        s.volume = volume;
    }
    for (int i = 0; i < kRoomCount; ++i) {
        Object& light = scene.createObject("RoomHum" + std::to_string(i + 1), &root);
        light.transform().setPosition(roomOrigin(i) + glm::vec3(0.f, kRoomHeight - 0.2f, 0.f));
        auto& hum = light.addComponent<engine::AudioSource>();
        hum.clip = engine::clips::lightBuzz;
        hum.loop = true;
        hum.playOnAwake = true;
        hum.volume = 0.25f;
        hum.spatialBlend = 1.f;
        hum.maxDistance = 12.f;
    }
    // Behind the last room's door, in the wall: heard from the middle of the room on.
    Object& behind = scene.createObject("BreathBehindDoor", &root);
    behind.transform().setPosition(roomOrigin(kRoomCount - 1) + glm::vec3(0.f, 1.4f, kRoomHalfLength + 0.4f));
    auto& breath = behind.addComponent<engine::AudioSource>();
    breath.clip = engine::clips::breathing;
    breath.loop = true;
    breath.playOnAwake = true;
    breath.volume = 0.8f;
    breath.spatialBlend = 1.f;
    breath.minDistance = 1.5f;
    breath.maxDistance = 9.f;
    // Creaks around the player, in whatever room he is.
    scene.createObject("RoomCreaks", &player.object()).addComponent<engine::SoundScatter>().settings = {
        .clips = {engine::clips::woodCreak, engine::clips::doorCreak},
        .minGap = 8.f,
        .maxGap = 18.f,
        .minRadius = 3.f,
        .radius = 7.f,
        .height = 2.f,
        .minVolume = 0.25f,
        .maxVolume = 0.5f,
        .minPitch = 0.7f,
        .maxPitch = 0.95f,
        .maxDistance = 14.f,
        .seed = 0x700b};

    auto& cues = root.addComponent<RoomsCues>();
    cues.sequence = sequence;
    // Mid-height at the sides, above the joystick; the centre one under the top hints.
    cues.captions =
        makeCueCaptions(scene, canvas,
                        {.left = {.anchor = {0.f, 0.5f}, .position = {330.f, 120.f}, .size = {620.f, 84.f}},
                         .right = {.anchor = {1.f, 0.5f}, .position = {-330.f, 120.f}, .size = {620.f, 84.f}},
                         .centre = {.anchor = {0.5f, 1.f}, .position = {0.f, -330.f}, .size = {700.f, 84.f}},
                         .fontSize = 30.f});
}

}  // namespace scenes::rooms_parts
