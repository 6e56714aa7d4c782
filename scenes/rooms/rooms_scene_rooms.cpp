// The rooms night's rooms and its player. Every solid is a box collider on the stone
// or the wood layer (furniture and walls on stone, wooden floors on wood), all of it
// walkable; the player alone is on its own layer, outside the walkable ones. The solids
// are root objects (named "Floor", "Ceiling", "...Wall...", "Furniture", "Corridor..."),
// which room by their place: the physics world follows every collider's pose each step,
// and a root's pose costs nothing to read.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "rooms_night/room_finish_trigger.h"
#include "rooms_night/room_teleport_trigger.h"
#include "scenes/rooms/rooms_layout.h"
#include "scenes/rooms/rooms_scene_parts.h"

namespace scenes::rooms_parts {

using engine::Object;
using namespace rooms_layout;

namespace {

// The object has no parent, so centre is a world position and callers add the room's origin
// themselves. The room argument is ignored. The size goes to the box collider and the transform's
// scale is left alone, so a solid is exactly as large as the size passed in.
Object& solid(engine::Scene& scene, Object& /*room*/, std::string name, glm::vec3 centre, glm::vec3 size,
              int layer = kStoneLayer) {
    Object& o = scene.createObject(std::move(name));
    o.setLayer(layer);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
}

// Walls, floor and ceiling around one room, with the doorway in the front wall and the
// short closed corridor behind it.
void shell(engine::Scene& scene, Object& room, glm::vec3 o, bool woodFloor, bool doorway) {
    // Half sizes are measured from o to the inner wall faces, with o on the floor at the room's
    // middle. Walls therefore sit half a thickness further out, which keeps the full 2 * w by 2 *
    // l free inside.
    const float w = kRoomHalfWidth, l = kRoomHalfLength, h = kRoomHeight, t = kWallThickness;
    // The centre is 0.25 down and the box 0.5 thick, so the walking surface lies exactly at o's
    // height. The box stays centred on the room, so the length added for the corridor at the front
    // is also added behind the back wall.
    solid(scene, room, "Floor", o + glm::vec3(0, -0.25f, 0), {2 * w, 0.5f, 2 * l + 2 * kCorridorLength},
          woodFloor ? kWoodLayer : kStoneLayer);
    solid(scene, room, "Ceiling", o + glm::vec3(0, h + t / 2, 0), {2 * w, t, 2 * l});
    solid(scene, room, "BackWall", o + glm::vec3(0, h / 2, -l - t / 2), {2 * w + 2 * t, h, t});
    solid(scene, room, "LeftWall", o + glm::vec3(-w - t / 2, h / 2, 0), {t, h, 2 * l});
    solid(scene, room, "RightWall", o + glm::vec3(w + t / 2, h / 2, 0), {t, h, 2 * l});
    // Without a doorway d is 0, so each front piece covers its half of the wall and the extra 2 *
    // t of width makes the two overlap in the middle, leaving no seam.
    const float d = doorway ? kDoorwayHalfWidth : 0.f;
    const float side = w - d;
    solid(scene, room, "FrontWallLeft", o + glm::vec3(-w + side / 2, h / 2, l + t / 2), {side + 2 * t, h, t});
    solid(scene, room, "FrontWallRight", o + glm::vec3(w - side / 2, h / 2, l + t / 2), {side + 2 * t, h, t});
    if (!doorway) return;
    // Fills from the top of the doorway to the ceiling: with h = 3 and a doorway 2 high, the
    // centre is at 2.5 and the height is 1, so it spans 2 to 3.
    solid(scene, room, "FrontWallAboveDoor", o + glm::vec3(0, (h + kDoorwayHeight) / 2, l + t / 2),
          {2 * d, h - kDoorwayHeight, t});
    // The corridor starts at the outer face of the front wall, l + t from the middle, and c is
    // halfway along it.
    const float c = l + t + kCorridorLength / 2;
    solid(scene, room, "CorridorLeft", o + glm::vec3(-d - t / 2, h / 2, c), {t, h, kCorridorLength});
    solid(scene, room, "CorridorRight", o + glm::vec3(d + t / 2, h / 2, c), {t, h, kCorridorLength});
    // Wider than the passage by t on each side, so it also covers the ends of both side walls and
    // closes the corners.
    solid(scene, room, "CorridorEnd", o + glm::vec3(0, h / 2, l + t + kCorridorLength + t / 2),
          {2 * d + 2 * t, h, t});
}

}  // namespace

// The "Rooms" object carries the teleport sequence and parents one object per room, which holds
// only that room's spawn point and trigger. The solids stay outside this tree, so moving a room
// object would leave its walls and furniture behind.
rooms::RoomTeleportSequence& buildRooms(engine::Scene& scene) {
    Object& chain = scene.createObject("Rooms");
    auto& sequence = chain.addComponent<rooms::RoomTeleportSequence>();
    // Sized up front so the loop can write each slot by index. Slots count from 0 while object
    // names count from 1: slot 0 holds "Room1Spawn".
    sequence.roomSpawnPoints.assign(kRoomCount, {});
    for (int i = 0; i < kRoomCount; ++i) {
        const RoomStyle& style = kRooms[static_cast<std::size_t>(i)];
        const std::string n = "Room" + std::to_string(i + 1);
        const glm::vec3 o = roomOrigin(i);
        Object& room = scene.createObject(n, &chain);
        room.transform().setPosition(o);
        const bool last = i == kRoomCount - 1;
        shell(scene, room, o, style.woodFloor, !last);
        for (const Piece& p : style.pieces) {
            // A piece without width is skipped, so it makes no collider.
            if (p.size.x <= 0.f) continue;
            solid(scene, room, "Furniture", o + p.centre, p.size);
        }
        Object& spawn = scene.createObject(n + "Spawn", &room);
        spawn.transform().setPosition(o + kSpawnOffset);
        sequence.roomSpawnPoints[static_cast<std::size_t>(i)] = &spawn;
        // Each room but the last leads on through its doorway, and its exit trigger starts from
        // the shared sequence. The last has a closed front wall and gets the finish trigger
        // instead.
        if (!last) {
            Object& exit = scene.createObject(n + "Exit", &room);
            exit.transform().setPosition(o + kExitTriggerOffset);
            auto& volume = exit.addComponent<engine::BoxCollider>();
            volume.size = kExitTriggerSize;
            volume.isTrigger = true;
            exit.addComponent<rooms::RoomTeleportTrigger>().teleportSequence = &sequence;
        } else {
            Object& finish = scene.createObject(n + "Finish", &room);
            finish.transform().setPosition(o + kFinishTriggerOffset);
            auto& volume = finish.addComponent<engine::BoxCollider>();
            volume.size = kFinishTriggerSize;
            volume.isTrigger = true;
            finish.addComponent<rooms::RoomFinishTrigger>();
        }
    }
    return sequence;
}

first_person::Controller& buildPlayer(engine::Scene& scene) {
    Object& player = scene.createObject("Player");
    player.setTag("Player");
    player.setLayer(kPlayerLayer);
    // The same place as "Room1Spawn", computed here from the layout, so the player can be built
    // without the room objects.
    player.transform().setPosition(roomOrigin(0) + kSpawnOffset);
    auto& capsule = player.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.75f;
    // Half of the 1.75 height, which puts the capsule's bottom at the player's origin: the
    // object's position is where the feet are.
    capsule.center = {0.f, 0.875f, 0.f};
    player.addComponent<engine::Rigidbody>().setMass(70.f);

    Object& eye = scene.createObject("PlayerCamera", &player);
    eye.setTag("MainCamera");
    eye.transform().setLocalPosition({0.f, 1.6f, 0.f});
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = 70.f;
    camera.farClip = 30.f;
    camera.fogStart = 5.f;
    camera.fogEnd = 16.f;
    eye.addComponent<engine::AudioListener>();

    Object& feet = scene.createObject("StepsAudio", &player);
    auto& steps = feet.addComponent<engine::AudioSource>();
    steps.volume = 0.7f;

    auto& controller = player.addComponent<first_person::Controller>();
    controller.cameraTransform = &eye;
    // The layers given to floors in shell meet their masks here, stone and wood apart, to match
    // the separate step sounds below. A new floor layer would need a mask here too.
    controller.groundMask = engine::layerBit(kStoneLayer);
    controller.woodStepMask = engine::layerBit(kWoodLayer);
    // Every layer except the player's own, so a query with this mask cannot hit the player's
    // capsule.
    controller.airWallMask = ~engine::layerBit(kPlayerLayer);
    controller.stepsAudio = &steps;
    controller.stepSounds = {engine::clips::stepStone};
    controller.woodStepSounds = {engine::clips::stepWood};
    controller.jumpSounds = {engine::clips::stepGrass};
    return controller;
}

}  // namespace scenes::rooms_parts
