// The door challenge's static room: its camera, the door with its animator, the guard
// with his waypoints and stand point, the pie and its two poses. Hidden until the
// challenge shows it; nothing in it collides (nobody walks there).
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "rooms_night/guard_door_patrol.h"
#include "scenes/rooms/rooms_layout.h"
#include "scenes/rooms/rooms_scene_parts.h"

namespace scenes::rooms_parts {

using engine::Object;
using namespace rooms_layout;

namespace {
Object& point(engine::Scene& scene, Object& parent, const char* name, glm::vec3 at, float yaw = 0.f) {
    Object& o = scene.createObject(name, &parent);
    o.transform().setPosition(kDoorRoomOrigin + at);
    o.transform().setEulerAngles({0.f, yaw, 0.f});
    return o;
}
}  // namespace

DoorRoom buildDoorRoom(engine::Scene& scene) {
    DoorRoom room;
    Object& root = scene.createObject("DoorRoom");
    root.transform().setPosition(kDoorRoomOrigin);
    room.root = &root;

    Object& eye = point(scene, root, "DoorRoomCamera", kDoorRoomCamera);
    eye.transform().lookAt(kDoorRoomOrigin + glm::vec3(0.f, 1.2f, 1.f));
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = 62.f;
    camera.depth = 1;
    camera.fogStart = 4.f;
    camera.fogEnd = 14.f;
    eye.addComponent<engine::AudioListener>();

    // The door: a bool "Close" drives it between its two states; the look swings it.
    Object& door = point(scene, root, "Door", kDoorPosition);
    auto& doorAnimator = door.addComponent<engine::Animator>();
    doorAnimator.addParameter("Close", engine::AnimatorParameterType::Bool);
    doorAnimator.addState("Open", 0.f);
    doorAnimator.addState("Closed", 0.f);
    doorAnimator.setDefaultState("Open");
    doorAnimator.addTransition({.from = "Open", .to = "Closed", .conditions = {{.parameter = "Close"}}});
    doorAnimator.addTransition(
        {.from = "Closed",
         .to = "Open",
         .conditions = {{.parameter = "Close", .mode = engine::AnimatorCondition::Mode::IfNot}}});
    room.door = &door;

    // The guard paces behind the door, facing along his path; on a slam he stands in
    // the doorway facing the camera.
    Object& guard = point(scene, root, "Guard", kGuardWaypointA);
    auto& body = guard.addComponent<engine::Animator>();
    body.addParameter("IsRunning", engine::AnimatorParameterType::Bool);
    body.addState("Idle", 0.f, true);
    body.setDefaultState("Idle");
    auto& patrol = guard.addComponent<rooms::GuardDoorPatrol>();
    patrol.bodyAnimator = &body;
    patrol.moveSpeed = 2.f;
    patrol.waypoints = {&point(scene, root, "GuardWaypointA", kGuardWaypointA),
                        &point(scene, root, "GuardWaypointB", kGuardWaypointB)};
    patrol.closedDoorStandPoint = &point(scene, root, "GuardStandPoint", kGuardStandPoint, 180.f);
    room.guard = &guard;

    point(scene, root, "Pie", kPieAtZero);
    point(scene, root, "PieAtZero", kPieAtZero, -30.f);
    point(scene, root, "PieAtFull", kPieAtFull, 20.f);
    return room;
}

}  // namespace scenes::rooms_parts
