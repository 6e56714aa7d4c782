// The village itself: ground, houses round a square with the lamp, paths, fences,
// trees, the safe zones, the guard's hiding and lamp points, the return points, and each
// house's room for the tapping mini-game (far off, out of the village's sight).
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "scenes/village/village_scene_parts.h"
#include "village_night/gena_no_spawn_zone.h"
#include "village_night/guard_attack_zone.h"
#include "village_night/guard_house_patrol.h"

namespace scenes::village_parts {

using engine::Object;

namespace {

// Where each house stands; its front (door, windows) faces the square at the origin.
constexpr glm::vec2 kHouseAt[kVillageHouses] = {{-14, 12}, {14, 12},  {-20, -6}, {20, -6},
                                                {0, 24},   {-9, -22}, {9, -22}};
constexpr glm::vec3 kHouseSize{6.f, 3.2f, 5.f};
constexpr float kFenceRadius = 31.f;

float yawTowardsSquare(glm::vec2 at) {
    return glm::degrees(std::atan2(-at.x, -at.y));
}

Object& place(engine::Scene& scene, std::string name, glm::vec3 at, float yaw = 0.f,
              Object* parent = nullptr) {
    Object& o = scene.createObject(std::move(name), parent);
    if (parent) {
        o.transform().setLocalPosition(at);
        o.transform().setLocalEulerAngles({0.f, yaw, 0.f});
    } else {
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0.f, yaw, 0.f});
    }
    return o;
}

engine::BoxCollider& solidBox(Object& o, glm::vec3 size, glm::vec3 center) {
    o.setLayer(kVillageGroundLayer);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

engine::BoxCollider& triggerBox(Object& o, glm::vec3 size, glm::vec3 center) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = center;
    return box;
}

engine::Animator& guardAnimator(Object& model, bool sits) {
    auto& a = model.addComponent<engine::Animator>();
    a.addParameter("IsRunning", engine::AnimatorParameterType::Bool);
    if (sits) a.addParameter("Sit", engine::AnimatorParameterType::Trigger);
    a.addState("Idle", 0.f, true);
    a.addState("Run", 0.8f, true);
    a.addTransition(
        {.from = "Idle", .to = "Run", .conditions = {{"IsRunning", engine::AnimatorCondition::Mode::If}}});
    a.addTransition(
        {.from = "Run", .to = "Idle", .conditions = {{"IsRunning", engine::AnimatorCondition::Mode::IfNot}}});
    if (sits) {
        a.addState("Sit", 0.f, true);
        a.addTransition(
            {.from = "", .to = "Sit", .conditions = {{"Sit", engine::AnimatorCondition::Mode::If}}});
        a.addTransition(
            {.from = "Sit", .to = "Run", .conditions = {{"IsRunning", engine::AnimatorCondition::Mode::If}}});
    }
    a.setDefaultState("Idle");
    return a;
}

void buildHouse(engine::Scene& scene, World& w, int i) {
    const glm::vec2 at = kHouseAt[i];
    Object& house = place(scene, "House" + std::to_string(i), {at.x, 0.f, at.y}, yawTowardsSquare(at));
    solidBox(house, kHouseSize, {0.f, kHouseSize.y / 2, 0.f});
    const float front = kHouseSize.z / 2;
    place(scene, "House" + std::to_string(i) + "Door", {0.f, 1.1f, front + 0.03f}, 0.f, &house);
    for (int k = 0; k < 2; ++k)
        place(scene, "House" + std::to_string(i) + "Window" + std::to_string(k),
              {k == 0 ? -1.8f : 1.8f, 1.7f, front + 0.03f}, 0.f, &house);
    // The way in: walking up to the door.
    Object& entry =
        place(scene, "House" + std::to_string(i) + "Entry", {0.f, 0.f, front + 0.7f}, 0.f, &house);
    triggerBox(entry, {1.6f, 2.f, 1.2f}, {0.f, 1.f, 0.f});
    w.entries[i] = &entry;
    if (i == kGenaWindowHouse)
        w.genaAtWindow = &place(scene, "GenaAtWindow", {1.8f, 1.2f, front - 0.25f}, 180.f, &house);

    // A path from the square to the door: its scale is its size.
    const glm::vec2 door = at - glm::normalize(at) * (front + 1.3f);
    const glm::vec2 start = glm::normalize(at) * 3.f;
    Object& path = place(scene, "Path" + std::to_string(i),
                         {(door.x + start.x) / 2, 0.01f, (door.y + start.y) / 2}, yawTowardsSquare(at));
    path.transform().setLocalScale({1.4f, 0.02f, glm::length(door - start)});
}

// The room of a raided house, laid 60 m apart from the others and far from the village:
// four corners to run between, the basement hatch in a corner, the pie's two poses, and
// the camera that shows the mini-game.
void buildRoom(engine::Scene& scene, World& w, int i) {
    const std::string n = "House" + std::to_string(i);
    Object& interior = place(scene, n + "Interior", {300.f + 60.f * i, 0.f, 300.f});
    HouseRoom& room = w.rooms[i];
    room.interior = &interior;
    Object& camera = place(scene, n + "RaidCamera", {0.f, 3.4f, -5.2f}, 0.f, &interior);
    camera.transform().setLocalEulerAngles({28.f, 0.f, 0.f});
    Object& guard = place(scene, n + "Guard", {-3.f, 0.f, -1.5f}, 0.f, &interior);
    guardAnimator(place(scene, n + "GuardModel", {0.f, 0.f, 0.f}, 0.f, &guard), true);
    auto& patrol = guard.addComponent<village::GuardHousePatrol>();
    const glm::vec3 corners[4] = {{-3.f, 0.f, -1.5f}, {3.f, 0.f, -1.5f}, {3.f, 0.f, 2.5f}, {-3.f, 0.f, 2.5f}};
    for (int k = 0; k < 4; ++k)
        patrol.waypoints.push_back(
            &place(scene, n + "Waypoint" + std::to_string(k), corners[k], 0.f, &interior));
    patrol.basementPoint = &place(scene, n + "Basement", {3.8f, -1.6f, 3.2f}, 180.f, &interior);
    patrol.moveSpeed = 3.f;
    room.guard = &guard;
    room.patrol = &patrol;
    room.pieStart = &place(scene, n + "PieStart", {0.f, 1.6f, -3.6f}, 0.f, &interior);
    room.pieEnd = &place(scene, n + "PieEnd", {0.f, 1.f, 0.5f}, 180.f, &interior);
    room.pie = &place(scene, n + "Pie", {0.f, 1.6f, -3.6f}, 0.f, &interior);
}

void buildDecor(engine::Scene& scene) {
    // The fence round the village, four sides with a gate gap on the south side.
    int fence = 0;
    auto fenceRun = [&](glm::vec3 centre, glm::vec3 size) {
        Object& f = place(scene, "Fence" + std::to_string(fence++), centre);
        solidBox(f, size, {0.f, 0.55f, 0.f});
    };
    fenceRun({0.f, 0.f, kFenceRadius}, {2 * kFenceRadius, 1.1f, 0.15f});
    fenceRun({-kFenceRadius, 0.f, 0.f}, {0.15f, 1.1f, 2 * kFenceRadius});
    fenceRun({kFenceRadius, 0.f, 0.f}, {0.15f, 1.1f, 2 * kFenceRadius});
    fenceRun({-17.f, 0.f, -kFenceRadius}, {28.f, 1.1f, 0.15f});
    fenceRun({17.f, 0.f, -kFenceRadius}, {28.f, 1.1f, 0.15f});
    // Garden fences by two houses.
    fenceRun({-14.f, 0.f, 17.5f}, {8.f, 1.1f, 0.15f});
    fenceRun({14.f, 0.f, 17.5f}, {8.f, 1.1f, 0.15f});

    const glm::vec2 trees[] = {{-26, 26},  {-18, 27}, {24, 25}, {27, 14}, {-27, 8},  {-26, -18}, {26, -20},
                               {-16, -27}, {17, -27}, {-4, 28}, {6, 29},  {-24, -2}, {25, 4},    {-2, -27}};
    int t = 0;
    for (glm::vec2 at : trees) {
        Object& tree = place(scene, "Tree" + std::to_string(t++), {at.x, 0.f, at.y});
        tree.setLayer(kVillageGroundLayer);
        auto& trunk = tree.addComponent<engine::CapsuleCollider>();
        trunk.radius = 0.35f;
        trunk.height = 5.f;
        trunk.center = {0.f, 2.5f, 0.f};
    }
    Object& well = place(scene, "Well", {-7.f, 0.f, 2.f});
    solidBox(well, {1.4f, 0.9f, 1.4f}, {0.f, 0.45f, 0.f});
}

}  // namespace

World buildWorld(engine::Scene& scene) {
    World w;
    Object& ground = place(scene, "VillageGround", {0.f, -0.5f, 0.f});
    solidBox(ground, {90.f, 1.f, 90.f}, {0.f, 0.f, 0.f});
    for (int i = 0; i < kVillageHouses; ++i) {
        buildHouse(scene, w, i);
        buildRoom(scene, w, i);
    }
    buildDecor(scene);

    // The lamp stands at the square's north side; the guard stands in its light.
    Object& lamp = place(scene, "Lamp", {0.f, 0.f, 8.f});
    solidBox(lamp, {0.25f, 4.6f, 0.25f}, {0.f, 2.3f, 0.f});
    place(scene, "LampLight", {0.f, 4.4f, 0.f}, 0.f, &lamp);
    Object& shed = place(scene, "GuardShed", {8.5f, 0.f, 20.5f}, 200.f);
    solidBox(shed, {2.6f, 2.4f, 2.4f}, {0.f, 1.2f, 0.f});
    w.hidingPoint = &place(scene, "GuardHidingPoint", {7.f, 0.f, 18.5f}, 200.f);
    w.lampPoint = &place(scene, "GuardLampPoint", {0.f, 0.f, 7.f}, 180.f);
    w.guard = &place(scene, "LampGuard", {7.f, 0.f, 18.5f}, 200.f);
    w.guardModel = &place(scene, "LampGuardModel", {0.f, 0.f, 0.f}, 0.f, w.guard);
    guardAnimator(*w.guardModel, false);
    // The hero hits from the square in front of the lamp.
    w.attackZone = &place(scene, "GuardAttackZone", {0.f, 0.f, 5.f});
    triggerBox(*w.attackZone, {7.f, 3.f, 6.f}, {0.f, 1.5f, 0.f});

    // Safe zones: by the well and by the chapel corner; Gena does not come while the hero is there.
    const glm::vec3 safeAt[] = {{-7.f, 0.f, 2.f}, {7.f, 0.f, -12.f}};
    for (int i = 0; i < 2; ++i) {
        Object& zone = place(scene, "SafeZone" + std::to_string(i), safeAt[i]);
        triggerBox(zone, {5.f, 3.f, 5.f}, {0.f, 1.5f, 0.f});
        w.safeZones.push_back(&zone);
    }
    const glm::vec3 returnAt[] = {{-3.5f, 0.02f, -4.f}, {3.5f, 0.02f, -4.f}, {0.f, 0.02f, -11.f}};
    for (int i = 0; i < 3; ++i)
        w.returnPoints.push_back(&place(scene, "ReturnPoint" + std::to_string(i), returnAt[i]));
    w.genaModel = &place(scene, "GenaModel", {-10.f, 0.f, -8.f});
    return w;
}

}  // namespace scenes::village_parts
