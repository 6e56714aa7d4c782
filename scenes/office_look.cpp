/*
 * Builds the visible office out of box slabs and ready-made models, then keeps it in step with the
 * game. attachOfficeLook makes the root and its OfficeLook component first, because buildDoors and
 * buildCameraRooms store handles to hinges, lights, bulbs, cameras and rooms in it. From then on
 * the fields of OfficeLook are the only link: sync writes the flags and indices, and lateUpdate
 * pushes them into the stored objects. The watched rooms are real geometry placed off to the side,
 * filmed by cameras that share one render target with the television on the desk.
 */
#include "scenes/office_look.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"

namespace scenes {
namespace {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;

// Room extents in metres: the player sits near the back wall looking at the desk, the
// window in the front wall and the two doors in the side walls near the front.
constexpr float kHalfWidth = 3.5f, kBack = -1.5f, kFront = 4.5f, kHeight = 3.f;
// The doorway runs from z 2.9 to 3.9, inside the room's -1.5 to 4.5, so both side wall pieces keep
// a positive length. Moving the door past either end would turn one of them inside out.
constexpr float kDoorZ = 3.4f, kDoorWidth = 1.f, kDoorHeight = 2.1f;
constexpr float kWindowHalf = 1.f, kWindowLow = 1.2f, kWindowHigh = 2.4f;
// The camera rooms stand at x 40, 52, 64 and 76. Each is about 6.2 m wide, so the spacing leaves a
// gap between neighbours, and the office with its corridors ends at x 5.8, well short of the
// first.
constexpr float kCameraRoomsX = 40.f, kCameraRoomSpacing = 12.f;

Material mat(glm::vec4 c, TexturePattern p = TexturePattern::None, float scale = 1.f) {
    Material m;
    m.color = c;
    m.pattern = p;
    m.textureScale = scale;
    return m;
}

// A wall slab between two corners (min and max in world metres).
void slab(Scene& s, Object& parent, const char* name, glm::vec3 lo, glm::vec3 hi, const Material& m) {
    // The box is placed by centre and size: the floor, from (-3.5, -0.1, -1.5) to (3.5, 0, 4.5),
    // gets centre (0, -0.05, 1.5) and size (7, 0.1, 6). The lower bound keeps a flat side at 1 cm;
    // it also means that corners given in the wrong order shrink to 1 cm on that axis instead of
    // giving a negative size.
    engine::addPart(s, parent, name, engine::sharedBox(), (lo + hi) * 0.5f, glm::max(hi - lo, glm::vec3(0.01f)), m);
}

void buildRoom(Scene& s, Object& root) {
    const Material wall = mat({0.36f, 0.38f, 0.33f, 1.f}, TexturePattern::Bricks, 2.f);
    const Material floor = mat({0.45f, 0.42f, 0.38f, 1.f}, TexturePattern::Tiles, 3.f);
    const Material ceiling = mat({0.25f, 0.25f, 0.24f, 1.f}, TexturePattern::Noise, 2.f);
    // Thickness is added outwards from the room's extents, so the inside keeps its full size and
    // the floor's top stays at y 0.
    const float t = 0.1f;
    slab(s, root, "Floor", {-kHalfWidth, -t, kBack}, {kHalfWidth, 0.f, kFront}, floor);
    slab(s, root, "Ceiling", {-kHalfWidth, kHeight, kBack}, {kHalfWidth, kHeight + t, kFront}, ceiling);
    slab(s, root, "BackWall", {-kHalfWidth, 0.f, kBack - t}, {kHalfWidth, kHeight, kBack}, wall);
    // Front wall around the window.
    slab(s, root, "FrontWallLeft", {-kHalfWidth, 0.f, kFront}, {-kWindowHalf, kHeight, kFront + t}, wall);
    slab(s, root, "FrontWallRight", {kWindowHalf, 0.f, kFront}, {kHalfWidth, kHeight, kFront + t}, wall);
    slab(s, root, "FrontWallLow", {-kWindowHalf, 0.f, kFront}, {kWindowHalf, kWindowLow, kFront + t}, wall);
    slab(s, root, "FrontWallHigh", {-kWindowHalf, kWindowHigh, kFront}, {kWindowHalf, kHeight, kFront + t}, wall);
    // Side walls around the doorways.
    for (float side : {-1.f, 1.f}) {
        // x0 has to be the smaller x on both sides, as slab expects: -3.6 to -3.5 on the left, 3.5
        // to 3.6 on the right.
        const float x0 = side < 0 ? -kHalfWidth - t : kHalfWidth, x1 = x0 + t;
        slab(s, root, "SideWall", {x0, 0.f, kBack}, {x1, kHeight, kDoorZ - kDoorWidth / 2}, wall);
        slab(s, root, "SideWall", {x0, 0.f, kDoorZ + kDoorWidth / 2}, {x1, kHeight, kFront}, wall);
        slab(s, root, "SideWallAboveDoor", {x0, kDoorHeight, kDoorZ - kDoorWidth / 2}, {x1, kHeight, kDoorZ + kDoorWidth / 2}, wall);
        // The dark corridor behind each door.
        const float cx = side * (kHalfWidth + 1.2f);
        slab(s, root, "Corridor", {cx - 1.f, -t, kDoorZ - 1.f}, {cx + 1.f, 0.f, kDoorZ + 1.f}, floor);
        // The end wall goes on the far side of the corridor, which is the low x on the left (-5.8
        // to -5.7) and the high x on the right (5.7 to 5.8).
        slab(s, root, "CorridorEnd", {side < 0 ? cx - 1.1f : cx + 1.f, 0.f, kDoorZ - 1.f},
             {side < 0 ? cx - 1.f : cx + 1.1f, kHeight, kDoorZ + 1.f}, wall);
    }
    // The window: a frame, cross bars and the night outside.
    const Material frame = mat({0.3f, 0.22f, 0.15f, 1.f}, TexturePattern::Wood);
    slab(s, root, "WindowSill", {-kWindowHalf - 0.1f, kWindowLow - 0.08f, kFront - 0.12f}, {kWindowHalf + 0.1f, kWindowLow, kFront + 0.1f}, frame);
    slab(s, root, "WindowBarV", {-0.03f, kWindowLow, kFront + 0.02f}, {0.03f, kWindowHigh, kFront + 0.06f}, frame);
    slab(s, root, "WindowBarH", {-kWindowHalf, 1.78f, kFront + 0.02f}, {kWindowHalf, 1.84f, kFront + 0.06f}, frame);
    Material night = mat({0.04f, 0.06f, 0.12f, 1.f});
    // Unlit, so the sky keeps its dark blue whatever the lamps and the moonlight do. The moon is
    // unlit too, and its centre lies 0.1 m nearer than the sky's face so that it shows in front.
    night.unlit = true;
    slab(s, root, "NightSky", {-4.f, -1.f, kFront + 4.f}, {4.f, 5.f, kFront + 4.1f}, night);
    Material moon = mat({0.8f, 0.85f, 0.95f, 1.f});
    moon.unlit = true;
    engine::addPart(s, root, "Moon", engine::sharedSphere(), {0.9f, 3.4f, kFront + 3.9f}, glm::vec3(0.5f), moon);
    const Material tree = mat({0.01f, 0.015f, 0.02f, 1.f});
    for (float x : {-1.8f, -0.6f, 1.5f})
        engine::addPart(s, root, "Tree", engine::sharedCylinder(), {x, 1.f, kFront + 3.f}, {0.25f, 4.f, 0.25f}, tree);
    Object& moonlight = s.createObject("Moonlight", &root);
    // A directional light depends on its rotation alone, so no position is set. This one slopes
    // down and points from the window side towards the back of the room.
    moonlight.transform().setLocalEulerAngles({25.f, 190.f, 0.f});
    auto& ml = moonlight.addComponent<engine::Light>();
    ml.type = engine::LightType::Directional;
    ml.color = {0.35f, 0.42f, 0.6f};
    ml.intensity = 0.35f;
}

void buildFurniture(Scene& s, Object& root) {
    // The television, telephone and music box are children of the desk, so their positions are
    // relative to it: the television at z 0.05 stands at z 1.05 in the room. Moving the desk
    // carries them along.
    Object& desk = engine::buildDesk(s, root);
    desk.transform().setLocalPosition({0.f, 0.f, 1.f});
    // The target name must be the one the monitor cameras render to in buildCameraRooms, or the
    // screen has no picture to show.
    Object& tv = engine::buildTelevision(s, desk, kMonitorTarget, 0.75f);
    tv.transform().setLocalPosition({0.f, 0.78f, 0.05f});
    Object& phone = engine::buildTelephone(s, desk);
    phone.transform().setLocalPosition({-0.65f, 0.78f, -0.1f});
    phone.transform().setLocalEulerAngles({0.f, 20.f, 0.f});
    Object& box = engine::buildMusicBox(s, desk);
    box.transform().setLocalPosition({0.62f, 0.78f, -0.1f});
    box.transform().setLocalEulerAngles({0.f, -25.f, 0.f});
    // The TV's glow on the desk and the player's hands.
    Object& glow = s.createObject("ScreenGlow", &tv);
    glow.transform().setLocalPosition({0.f, 0.3f, -0.6f});
    auto& gl = glow.addComponent<engine::Light>();
    gl.color = {0.55f, 0.75f, 0.6f};
    gl.intensity = 0.7f;
    gl.range = 3.f;
    Object& chair = engine::buildChair(s, root);
    chair.transform().setLocalPosition({0.9f, 0.f, -0.2f});
    chair.transform().setLocalEulerAngles({0.f, 160.f, 0.f});
    // A bare bulb over the desk: the room's only warm light.
    Object& lamp = engine::buildLamp(s, root, {1.f, 0.78f, 0.5f}, 0.9f, 7.f, false);
    lamp.transform().setLocalPosition({0.f, 2.7f, 1.2f});
}

// Makes both doors from one description mirrored by side (-1 left, 1 right) and hands the moving
// and switching parts to look, where lateUpdate drives them.
void buildDoors(Scene& s, Object& root, OfficeLook& look) {
    for (float side : {-1.f, 1.f}) {
        Object& door = engine::buildDoor(s, root, {kDoorWidth, kDoorHeight}, {0.33f, 0.2f, 0.13f, 1.f});
        door.setName(side < 0 ? "LeftDoorModel" : "RightDoorModel");
        // The extra 0.05 centres the door in the 0.1 m thick wall.
        door.transform().setLocalPosition({side * (kHalfWidth + 0.05f), 0.f, kDoorZ});
        door.transform().setLocalEulerAngles({0.f, side < 0 ? 90.f : -90.f, 0.f});
        Object& lamp = engine::buildLamp(s, root, {1.f, 0.85f, 0.55f}, 2.2f, 6.f, true);
        lamp.setName(side < 0 ? "LeftDoorLight" : "RightDoorLight");
        // Set before the light is aimed, since lookAt works from where the lamp already stands.
        lamp.transform().setLocalPosition({side * (kHalfWidth - 0.25f), kDoorHeight + 0.35f, kDoorZ - 0.75f});
        // These names must match the children that the model builders create; the light and the
        // bulb are dereferenced below without a check.
        Object* hinge = door.findChild("Hinge");
        Object* light = lamp.findChild("Light");
        Object* bulb = lamp.findChild("Bulb");
        // Aim the door light through the doorway into the corridor.
        light->transform().lookAt(glm::vec3(side * (kHalfWidth + 1.2f), 0.2f, kDoorZ));
        (side < 0 ? look.leftHinge : look.rightHinge) = hinge;
        (side < 0 ? look.leftLight : look.rightLight) = light->getComponent<engine::Light>();
        (side < 0 ? look.leftBulb : look.rightBulb) = bulb->getComponent<engine::MeshRenderer>();
    }
}

// Fills monitorCameras and cameraRooms in the same order, so one index means the same room for
// selectedCamera and enemyCamera.
void buildCameraRooms(Scene& s, OfficeLook& look) {
    Object& rooms = s.createObject("CameraRooms");
    // Raising kMonitorCameras without adding a tint here still compiles, but the new room's walls
    // get a colour of all zeros.
    const glm::vec4 tints[kMonitorCameras] = {
        {0.42f, 0.4f, 0.36f, 1.f}, {0.35f, 0.4f, 0.42f, 1.f}, {0.44f, 0.36f, 0.33f, 1.f}, {0.38f, 0.42f, 0.36f, 1.f}};
    for (int i = 0; i < kMonitorCameras; ++i) {
        Object& room = s.createObject("CameraRoom" + std::to_string(i), &rooms);
        room.transform().setLocalPosition({kCameraRoomsX + kCameraRoomSpacing * static_cast<float>(i), 0.f, 0.f});
        const Material wall = mat(tints[i], i % 2 ? TexturePattern::Tiles : TexturePattern::Bricks, 2.f);
        slab(s, room, "Floor", {-3.f, -0.1f, -3.f}, {3.f, 0.f, 3.f}, mat({0.3f, 0.28f, 0.25f, 1.f}, TexturePattern::Wood, 2.f));
        // Walls stand on three sides only. The side at z -3 stays open, and the camera sits in
        // that corner, high up.
        slab(s, room, "Wall", {-3.f, 0.f, 3.f}, {3.f, 3.f, 3.1f}, wall);
        slab(s, room, "Wall", {-3.1f, 0.f, -3.f}, {-3.f, 3.f, 3.f}, wall);
        slab(s, room, "Wall", {3.f, 0.f, -3.f}, {3.1f, 3.f, 3.f}, wall);
        // A few crates and a table so each room reads differently on the monitor.
        const Material crate = mat({0.45f, 0.32f, 0.2f, 1.f}, TexturePattern::Wood);
        engine::addPart(s, room, "Crate", engine::sharedBox(), {-2.f + i * 0.7f, 0.4f, 2.2f}, glm::vec3(0.8f), crate);
        engine::addPart(s, room, "Crate", engine::sharedBox(), {2.1f, 0.3f, 1.f - i * 0.6f}, glm::vec3(0.6f), crate);
        engine::buildDesk(s, room, {1.2f, 0.75f, 0.6f}).transform().setLocalPosition({-1.5f, 0.f, -0.5f + i * 0.4f});
        Object& lamp = engine::buildLamp(s, room, {0.9f, 0.9f, 0.75f}, 1.6f, 8.f, false);
        lamp.transform().setLocalPosition({0.f, 2.7f, 0.5f});
        look.roomLamps.push_back(lamp.findChild("Light")->getComponent<engine::Light>());
        Object& eye = s.createObject("MonitorCamera" + std::to_string(i), &room);
        eye.transform().setLocalPosition({2.6f, 2.6f, -2.6f});
        // lookAt takes a world point, so the room's own position is added: room 1, at x 52, is
        // watched at (51.5, 0.6, 1).
        eye.transform().lookAt(room.transform().position() + glm::vec3(-0.5f, 0.6f, 1.f));
        auto& cam = eye.addComponent<engine::Camera>();
        cam.fieldOfView = 70.f;
        cam.targetTexture = kMonitorTarget;
        cam.targetSize = {320, 180};
        cam.ambient = {0.12f, 0.12f, 0.12f};
        cam.fogStart = 5.f;
        cam.fogEnd = 14.f;
        // All these cameras draw to the same texture, so one at most should be enabled; the first
        // starts and lateUpdate switches from there.
        cam.setEnabled(i == 0);
        look.monitorCameras.push_back(&cam);
        look.cameraRooms.push_back(&room);
    }
    engine::FigureStyle style;
    style.height = 2.1f;
    style.bulk = 1.3f;
    // The figure hangs under the common parent and not under one room, because lateUpdate moves it
    // from room to room.
    Object& enemy = engine::buildFigure(s, rooms, style, "GromdalFigure");
    enemy.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
    look.enemy = &enemy;
}

// Fills in only what the scene's camera object lacks. One placed at (0, 1.6, 0) keeps its
// position, while one still at its parent's origin gets the default seat. The lens settings and
// the tilt are applied only when there is no Camera component yet.
void placeEye(Scene& s, Object& root) {
    Object* eye = s.findByName("OfficeCamera");
    if (!eye) eye = &s.createObject("OfficeCamera", &root);
    if (glm::length(eye->transform().localPosition()) < 1e-4f) eye->transform().setLocalPosition({0.f, 1.3f, -0.8f});
    if (!eye->getComponent<engine::Camera>()) {
        auto& cam = eye->addComponent<engine::Camera>();
        cam.fieldOfView = 62.f;
        cam.ambient = {0.05f, 0.05f, 0.065f};
        cam.fogStart = 3.f;
        cam.fogEnd = 11.f;
        cam.depth = 0;
        // Look slightly down at the desk.
        eye->transform().setLocalEulerAngles({8.f, 0.f, 0.f});
    }
}

}  // namespace

// Sync runs first so that the rest shows this frame's state, not the last one's. Everything is set
// outright each frame, so a change made elsewhere to these hinges, lights or cameras is
// overwritten. Handles that are empty are skipped.
void OfficeLook::lateUpdate() {
    if (sync) sync(*this);
    // Zero is shut. The open angles have opposite signs because the two doors are mounted facing
    // opposite ways.
    if (leftHinge) leftHinge->transform().setLocalEulerAngles({0.f, leftDoorShut ? 0.f : 100.f, 0.f});
    if (rightHinge) rightHinge->transform().setLocalEulerAngles({0.f, rightDoorShut ? 0.f : -100.f, 0.f});
    if (leftLight) leftLight->setEnabled(leftLightOn);
    if (rightLight) rightLight->setEnabled(rightLightOn);
    const glm::vec3 lit{1.f, 0.85f, 0.5f}, dark{0.04f};
    if (leftBulb) leftBulb->material.emission = leftLightOn ? lit : dark;
    if (rightBulb) rightBulb->material.emission = rightLightOn ? lit : dark;
    // An index outside the list matches no camera, so all of them are switched off.
    const auto cameras = static_cast<int>(monitorCameras.size());
    for (int i = 0; i < cameras; ++i)
        if (monitorCameras[i]) monitorCameras[i]->setEnabled(i == selectedCamera);
    if (enemy) {
        // The range is tested before the list is indexed, so -1 simply hides the figure. With 2 it
        // stands in the room at x 64, at (64.3, 0, 1.2).
        const bool shown = enemyCamera >= 0 && enemyCamera < static_cast<int>(cameraRooms.size()) && cameraRooms[enemyCamera];
        enemy->setActive(shown);
        if (shown) enemy->transform().setPosition(cameraRooms[enemyCamera]->transform().position() + glm::vec3(0.3f, 0.f, 1.2f));
    }
    // The power-out room hides "OfficeRoom": the lamps of the cameras' rooms die with it.
    const Object* room = scene().findByName("OfficeRoom");
    // A scene without that object counts as powered. Hiding a parent of the room cuts the lamps as
    // well, since the whole chain above it is checked.
    const bool power = !room || room->activeInHierarchy();
    for (auto& lamp : roomLamps)
        if (lamp) lamp->setEnabled(power);
}

void attachOfficeLook(Scene& scene) {
    // The root's name is the mark that the look is already there, so nothing else in the scene may
    // use it.
    if (scene.findByName("OfficeLook")) return;
    scene.build([&] {
        Object& root = scene.createObject("OfficeLook");
        auto& look = root.addComponent<OfficeLook>();
        buildRoom(scene, root);
        buildFurniture(scene, root);
        buildDoors(scene, root, look);
        buildCameraRooms(scene, look);
        placeEye(scene, root);
    });
}

}  // namespace scenes
