/*
 * Builds the visible side of the rooms night over existing colliders and named objects, then keeps
 * it in step with the game. attachRoomsLook sorts the solid colliders by room, dresses and lights
 * the rooms, builds the door room and the cutscene set, and then creates RoomsLookSync and fills
 * its references. From then on lateUpdate drives the camera's mood, the box door, the box guard
 * and the cutscene, skipping what has no reference. The sets must be built before the references
 * are looked up by name, because some of those objects are created here.
 */
#include "looks/rooms/rooms_look.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/ui/rect_transform.h"
#include "looks/rooms/rooms_door_figures.h"
#include "rooms_night/room_teleport_sequence.h"
#include "scenes/rooms/night_end.h"
#include "scenes/rooms/rooms_layout.h"

namespace looks {
namespace {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;
using namespace scenes::rooms_layout;

glm::vec4 opaque(glm::vec3 c) {
    return {c, 1.f};
}
// Emission equals the colour, so the digits and the exit sign stay bright where the room's lights
// do not reach.
Material lit(glm::vec3 c) {
    Material m;
    m.color = {c, 1.f};
    m.emission = c;
    return m;
}

// Each side is raised to at least 1 cm, so a zero size cannot give a flat box: {2, 0, 3} becomes
// {2, 0.01, 3}.
Object& part(Scene& s, Object& parent, const char* name, glm::vec3 at, glm::vec3 size, const Material& m,
             const engine::MeshPtr& mesh = engine::sharedBox()) {
    return engine::addPart(s, parent, name, mesh, at, glm::max(size, glm::vec3(0.01f)), m);
}

// A digit of seven lit segments, h metres high, on the XY plane of parent (facing -Z).
void digit(Scene& s, Object& parent, int d, glm::vec3 at, float h, const Material& m) {
    // Bit i of a digit's mask switches on seg[i], so the masks and the order of seg belong
    // together: reorder both or neither.
    static constexpr std::array<unsigned, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                        0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Everything scales with h: at 1.2 m the digit is 0.66 m wide with strokes 0.192 m thick. The
    // point given as at is the middle of the bottom segment, so the digit grows upwards from it.
    const float w = h * 0.55f, t = h * 0.16f;
    // a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    const std::array<std::pair<glm::vec3, glm::vec3>, 7> seg{{
        {{0, h, 0}, {w, t, t}},
        {{w / 2, h * 0.75f, 0}, {t, h / 2, t}},
        {{w / 2, h * 0.25f, 0}, {t, h / 2, t}},
        {{0, 0, 0}, {w, t, t}},
        {{-w / 2, h * 0.25f, 0}, {t, h / 2, t}},
        {{-w / 2, h * 0.75f, 0}, {t, h / 2, t}},
        {{0, h / 2, 0}, {w, t, t}},
    }};
    // d % 10 keeps the last digit only, so 12 would show as 2; a longer number needs one call per
    // digit.
    for (int i = 0; i < 7; ++i)
        if (kSegments[static_cast<std::size_t>(d % 10)] & (1u << i))
            part(s, parent, "Segment", at + seg[static_cast<std::size_t>(i)].first,
                 seg[static_cast<std::size_t>(i)].second, m);
}

// Meshes for every solid collider of a room (root objects standing in it), coloured by
// what it is.
void dressRoom(Scene& s, const std::vector<engine::BoxCollider*>& boxes, const RoomStyle& style) {
    const Material wall = engine::makeMaterial(opaque(style.wallColour), TexturePattern::Bricks, 3.f);
    const Material floor = engine::makeMaterial(
        opaque(style.floorColour), style.woodFloor ? TexturePattern::Wood : TexturePattern::Tiles, 4.f);
    const Material ceiling =
        engine::makeMaterial(opaque(style.wallColour * 0.5f), TexturePattern::Noise, 2.f);
    const Material furniture = engine::makeMaterial(opaque(style.furnitureColour), TexturePattern::Wood, 1.f);
    for (engine::BoxCollider* box : boxes) {
        const std::string& n = box->object().name();
        // The match is on the exact object name, and any other name is drawn as wall, so renaming
        // a collider changes its material.
        const Material& m = n == "Floor"       ? floor
                            : n == "Ceiling"   ? ceiling
                            : n == "Furniture" ? furniture
                                               : wall;
        part(s, box->object(), "Visual", {0, 0, 0}, box->size, m);
        // Half the strip's 0.02 m depth is added beyond the -Z face, so it lies on the surface
        // instead of inside it. A piece 2 m high and 0.5 m deep gets it at y 0.95 and z -0.26.
        if (n == "Furniture" && box->size.y > 1.5f)  // tall pieces: a darker top and a handle line
            part(s, box->object(), "Trim", {0, box->size.y / 2 - 0.05f, -box->size.z / 2 - 0.01f},
                 {box->size.x * 0.9f, 0.06f, 0.02f},
                 engine::makeMaterial(opaque(style.furnitureColour * 0.4f)));
    }
}

void lightRoom(Scene& s, Object& room, const RoomStyle& style, glm::vec3 o, int number, bool last) {
    Object& lamp = engine::buildLamp(s, room, style.lightColour, style.lightIntensity * 1.6f, 9.f, false);
    lamp.transform().setPosition(o + glm::vec3(0, kRoomHeight - 0.35f, 0.f));
    engine::addPointLight(s, room, "Fill", glm::vec3(0, 1.5f, -3.5f), style.lightColour,
                          style.lightIntensity * 0.6f, 6.f);
    // Positions under the room are local to its origin o (the lamp is placed in the world).
    // The room's number, big and lit, on the front wall (seen on the way in) and the back wall.
    const Material number_ = lit(glm::mix(style.lightColour, glm::vec3(1.f), 0.5f));
    const float plateZ = kRoomHalfLength - 0.02f;
    Object& front = s.createObject("RoomNumberFront", &room);
    front.transform().setPosition(o + glm::vec3(last ? -2.5f : -2.1f, 1.1f, plateZ));
    // The plate lies at positive z, behind the digit for someone inside the room. Its near face is
    // at 0.02 while the strokes reach 0.096 m the other way, so they stand out from it. Its centre
    // at 0.6 is half the digit's height.
    part(s, front, "Plate", {0, 0.6f, 0.03f}, {1.1f, 1.5f, 0.02f},
         engine::makeMaterial({0.05f, 0.05f, 0.05f, 1.f}));
    digit(s, front, number, {0, 0, 0}, 1.2f, number_);
    Object& back = s.createObject("RoomNumberBack", &room);
    back.transform().setPosition(o + glm::vec3(0, 1.2f, -kRoomHalfLength + 0.02f));
    // digit builds its segments to be read from the -Z side; the half turn makes the number face
    // into the room from the back wall, where it would otherwise read mirrored.
    back.transform().setEulerAngles({0, 180, 0});
    digit(s, back, number, {0, 0, 0}, 0.7f, number_);
    if (!last) {
        part(s, room, "ExitSign", glm::vec3(0, kDoorwayHeight + 0.2f, plateZ - 0.02f), {0.7f, 0.22f, 0.04f},
             lit({0.1f, 0.9f, 0.3f}));
        // The corridor beyond the doorway: a dim glow that draws the eye.
        engine::addPointLight(s, room, "ExitGlow", glm::vec3(0, 1.2f, kRoomHalfLength + 1.f),
                              {0.3f, 0.9f, 0.4f}, 0.8f, 3.f);
    } else {
        // The door's pose is set in world space, so o is added to it; DoorGlow below is placed
        // under the room and must not include o.
        Object& door = engine::buildDoor(s, room, {1.5f, 2.3f}, {0.55f, 0.2f, 0.12f, 1.f});
        door.transform().setPosition(o + glm::vec3(0, 0, kRoomHalfLength - 0.02f));
        door.transform().setEulerAngles({0, 180, 0});
        engine::addPointLight(s, room, "DoorGlow", glm::vec3(0, 2.f, kRoomHalfLength - 1.5f),
                              {1.f, 0.3f, 0.2f}, 2.5f, 5.f);
    }
}

void dressDoorRoom(Scene& s, Object& root) {
    const glm::vec3 o{0.f};  // parts are placed under the room's root, at kDoorRoomOrigin
    const Material wall = engine::makeMaterial({0.32f, 0.28f, 0.26f, 1.f}, TexturePattern::Bricks, 3.f);
    const Material floor = engine::makeMaterial({0.3f, 0.2f, 0.12f, 1.f}, TexturePattern::Wood, 4.f);
    const Material corridor = engine::makeMaterial({0.2f, 0.05f, 0.05f, 1.f}, TexturePattern::Noise, 2.f);
    part(s, root, "Floor", o + glm::vec3(0, -0.05f, 0), {8, 0.1f, 12}, floor);
    part(s, root, "Ceiling", o + glm::vec3(0, 3.05f, 0), {8, 0.1f, 12}, wall);
    part(s, root, "LeftWall", o + glm::vec3(-3.5f, 1.5f, -1.f), {0.2f, 3, 6}, wall);
    part(s, root, "RightWall", o + glm::vec3(3.5f, 1.5f, -1.f), {0.2f, 3, 6}, wall);
    // The door's wall with its opening, and the corridor behind where the guard runs.
    part(s, root, "DoorWallLeft", o + glm::vec3(-2.1f, 1.5f, 1.f), {2.8f, 3, 0.2f}, wall);
    // The side pieces end at x -0.7 and 0.7 and the top piece starts at y 2.3, which leaves an
    // opening 1.4 m wide and 2.3 m high for the 1.2 by 2.2 m box door. Changing a piece's size
    // without its centre moves the edge of the opening.
    part(s, root, "DoorWallRight", o + glm::vec3(2.1f, 1.5f, 1.f), {2.8f, 3, 0.2f}, wall);
    part(s, root, "DoorWallTop", o + glm::vec3(0, 2.65f, 1.f), {1.4f, 0.7f, 0.2f}, wall);
    part(s, root, "CorridorBack", o + glm::vec3(0, 1.5f, 4.6f), {8, 3, 0.2f}, corridor);
    engine::addPointLight(s, root, "CorridorLight", o + glm::vec3(0, 2.4f, 3.6f), {1.f, 0.25f, 0.15f}, 1.6f,
                          6.f);
    Object& lamp = engine::buildLamp(s, root, {1.f, 0.8f, 0.55f}, 1.8f, 8.f, false);
    lamp.transform().setLocalPosition(glm::vec3(0, 2.6f, -1.5f));
    // The table the pie starts on.
    part(s, root, "Table", o + glm::vec3(-0.9f, 0.45f, -1.9f), {1.2f, 0.9f, 0.8f},
         engine::makeMaterial({0.4f, 0.26f, 0.14f, 1.f}, TexturePattern::Wood, 1.f));
    // Both parts hang on the pie itself, so they travel with it. The crust's underside, 0.07 less
    // half of 0.1, is at 0.02, which is the top of the plate.
    if (Object* pie = s.findByName("Pie")) {
        part(s, *pie, "Plate", {0, 0.01f, 0}, {0.42f, 0.02f, 0.42f},
             engine::makeMaterial({0.85f, 0.85f, 0.8f, 1.f}), engine::sharedCylinder());
        part(s, *pie, "Crust", {0, 0.07f, 0}, {0.34f, 0.1f, 0.34f},
             engine::makeMaterial({0.8f, 0.5f, 0.2f, 1.f}), engine::sharedCylinder());
    }
}

// The cutscene's set: the guard knocked back by the pie in a red-lit doorway, seen by
// a camera that moves in while the cutscene runs.
void dressCutscene(Scene& s, Object& cutscene) {
    // RoomsLookSync repeats this origin as plain world numbers (397 is 400 - 3, 401.2 is 400 +
    // 1.2), so moving the set means changing both. The parts are local to the cutscene while the
    // guard and camera are set in the world, so they line up only while the cutscene's root is
    // unmoved and unrotated.
    const glm::vec3 o{0.f, 0.f, 400.f};
    part(s, cutscene, "Floor", o + glm::vec3(0, -0.05f, 0), {8, 0.1f, 8},
         engine::makeMaterial({0.3f, 0.2f, 0.12f, 1.f}, TexturePattern::Wood, 4.f));
    part(s, cutscene, "Back", o + glm::vec3(0, 1.5f, 2.5f), {8, 3, 0.2f},
         engine::makeMaterial({0.25f, 0.06f, 0.05f, 1.f}, TexturePattern::Bricks, 3.f));
    engine::addPointLight(s, cutscene, "Light", o + glm::vec3(0, 2.5f, -0.5f), {1.f, 0.45f, 0.3f}, 2.f, 7.f);
    // Only the splat is added here; buildDoorRoomFigures later finds this object by name and hangs
    // the figure on it, so this has to run before it.
    Object& guard = s.createObject("CutsceneGuard", &cutscene);
    guard.transform().setPosition(o + glm::vec3(0, 0, 1.2f));
    guard.transform().setEulerAngles({0, 180, 0});
    part(s, guard, "PieSplat", {0, 1.65f, 0.2f}, {0.4f, 0.3f, 0.1f},
         engine::makeMaterial({0.85f, 0.55f, 0.25f, 1.f}), engine::sharedSphere());
    Object& eye = s.createObject("CutsceneCamera", &cutscene);
    eye.transform().setPosition(o + glm::vec3(0, 1.6f, -3.f));
    auto& camera = eye.addComponent<engine::Camera>();
    camera.depth = 2;
    camera.fogStart = 6.f;
    camera.fogEnd = 14.f;
}

// Works in lateUpdate so that it reads positions and states after the frame's ordinary updates. It
// writes to the look's own objects and to the player camera's colours.
class RoomsLookSync : public engine::Component {
  public:
    engine::Ref<rooms::RoomTeleportSequence> sequence;
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<engine::Animator> door;
    engine::Ref<Object> doorHinge;
    engine::Ref<Object> guard, guardUpper;
    engine::Ref<scenes::RoomsCutscene> cutscene;
    engine::Ref<Object> cutsceneCamera, cutsceneGuard;

    void lateUpdate() override {
        const float dt = scene().time().deltaTime();
        if (rooms::RoomTeleportSequence* s = sequence.get(); s && playerCamera) {
            // The modulo wraps an index past the table instead of reading beyond it: an index
            // equal to kRooms.size() takes the first room's style.
            const RoomStyle& style = kRooms[static_cast<std::size_t>(s->CurrentRoomIndex()) % kRooms.size()];
            engine::Camera& c = *playerCamera;
            // The constant keeps a floor of light under dark styles: a light channel of 0.8 gives
            // 0.8 * 0.07 + 0.02 = 0.076, and a channel of 0 still gives 0.02.
            c.ambient = style.lightColour * 0.07f + glm::vec3(0.02f);
            c.fogColor = style.wallColour * 0.06f;
            // The background has to match the fog, or surfaces fully faded by distance would stand
            // out against it.
            c.clearColor = c.fogColor;
        }
        if (door && doorHinge) {
            // Open: swung well aside so the guard shows behind it; a slam is quick.
            const bool closed = door->isInState("Closed");
            // Any state other than Closed counts as open. The full 95 degrees take about 0.11 s
            // when slammed and about 0.4 s when opening, whatever the frame rate, as the step is
            // scaled by dt.
            const float target = closed ? 0.f : -95.f;
            const float speed = closed ? 900.f : 240.f;
            doorYaw_ = engine::moveTowards(doorYaw_, target, speed * dt);
            doorHinge->transform().setLocalEulerAngles({0.f, doorYaw_, 0.f});
        }
        if (guard && guardUpper) {
            // A running sway while the guard moves.
            const glm::vec3 p = guard->transform().position();
            // Movement is judged from the change since the last frame. lastGuard_ starts at the
            // origin, so a guard standing elsewhere counts as moving on the first frame.
            const bool moving = glm::length(p - lastGuard_) > 1e-4f;
            lastGuard_ = p;
            // At 12 radians a second one sway takes about 0.52 s. The phase is held while he
            // stands, so the sideways tilt stays where it was and the sway resumes without a jump;
            // only the forward lean drops to 0.
            runPhase_ += moving ? dt * 12.f : 0.f;
            guardUpper->transform().setLocalEulerAngles(
                {moving ? 12.f : 0.f, 0.f, 6.f * std::sin(runPhase_)});
        }
        if (scenes::RoomsCutscene* c = cutscene.get(); c && c->object().activeInHierarchy()) {
            // One eased value drives both camera and guard, so they stay together. At t = 0.5 the
            // camera is at y 1.55, z 397.7 and the guard is tilted by -35 degrees.
            const float t = engine::smoothStep01(c->Progress());
            if (cutsceneCamera)
                cutsceneCamera->transform().setPosition(glm::vec3(0.f, 1.6f - 0.1f * t, 397.f + 1.4f * t));
            // Aimed after the move, since the direction to the guard depends on the camera's new
            // position.
            if (cutsceneCamera) cutsceneCamera->transform().lookAt({0.f, 1.3f, 401.2f});
            if (cutsceneGuard) cutsceneGuard->transform().setEulerAngles({-70.f * t, 180.f, 0.f});
        }
    }

  private:
    // Starts at the open angle, so an open door does not swing on the first frame.
    float doorYaw_ = -95.f;
    float runPhase_ = 0.f;
    glm::vec3 lastGuard_{0.f};
};

}  // namespace

void attachRoomsLook(Scene& scene) {
    // The object created below under this name marks the scene as dressed, so a second call adds
    // nothing twice.
    if (scene.findByName("RoomsLook")) return;
    std::array<std::vector<engine::BoxCollider*>, kRoomCount> solids;
    for (engine::BoxCollider* box : scene.findAll<engine::BoxCollider>(true)) {
        const glm::vec3 p = box->transform().position();
        // Rounds to the nearest room centre along x: 1.4 spacings gives index 1, 1.6 gives index
        // 2.
        const long i = std::lround(p.x / kRoomSpacing);
        // The range test on i must come before the cast to an index, where a negative value would
        // become huge. Triggers, colliders with a parent and those more than 20 m from the centre
        // line in z get no mesh.
        if (box->isTrigger || box->object().parent() || i < 0 || i >= kRoomCount || std::fabs(p.z) > 20.f)
            continue;
        solids[static_cast<std::size_t>(i)].push_back(box);
    }
    for (int i = 0; i < kRoomCount; ++i) {
        // Object names and wall numbers count from 1 while the styles and solids count from 0: i =
        // 0 is Room1 with number 1. A room that is not found is skipped along with its colliders.
        Object* room = scene.findByName("Room" + std::to_string(i + 1));
        if (!room) continue;
        const RoomStyle& style = kRooms[static_cast<std::size_t>(i)];
        dressRoom(scene, solids[static_cast<std::size_t>(i)], style);
        lightRoom(scene, *room, style, roomOrigin(i), i + 1, i == kRoomCount - 1);
    }
    Object* doorRoom = scene.findByName("DoorRoom");
    if (doorRoom) dressDoorRoom(scene, *doorRoom);
    Object* cutscene = scene.findByName("Cutscene");
    if (cutscene) dressCutscene(scene, *cutscene);

    auto& sync = scene.createObject("RoomsLook").addComponent<RoomsLookSync>();
    sync.sequence = scene.findFirst<rooms::RoomTeleportSequence>();
    if (Object* eye = scene.findByName("PlayerCamera"))
        sync.playerCamera = eye->getComponent<engine::Camera>();
    // The modelled door and guard play their clips; the box ones are swung and swayed here.
    const DoorRoomFigures figures = buildDoorRoomFigures(scene);
    // boxDoor is set only when the door's model did not load. Otherwise doorHinge stays null and
    // lateUpdate leaves the door to its clips; the guard below follows the same rule.
    if (Object* door = scene.findByName("Door"); door && figures.boxDoor) {
        sync.door = door->getComponent<engine::Animator>();
        sync.doorHinge = figures.boxDoor->findChild("Hinge");
    }
    if (Object* guard = scene.findByName("Guard"); guard && figures.boxGuard) {
        sync.guard = guard;
        sync.guardUpper = figures.boxGuard->findChild("Upper");
    }
    if (cutscene) {
        sync.cutscene = cutscene->getComponent<scenes::RoomsCutscene>();
        sync.cutsceneCamera = scene.findByName("CutsceneCamera");
        sync.cutsceneGuard = scene.findByName("CutsceneGuard");
    }
}

}  // namespace looks
