// A small walking yard on the fixed-step harness: a stone floor with a wooden strip,
// a 0.3 m step 6 m ahead and a 0.5 m one 5 m behind, a wall to the right, and the first-person player
// (capsule 0.35 x 1.8 on a rigid body, camera at eye height) driven through its
// joystick's device input and its look field.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/pointer_event.h"
#include "first_person/controller.h"
#include "first_person/touch_field.h"

namespace first_person_test {

// The layers are kept apart so that the masks in buildYard can tell floor, player and wood from
// one another.
inline constexpr int kGroundLayer = 0;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kWoodLayer = 9;

class WalkFixture : public ::testing::Test {
  public:
    // Length of one step. It must agree with the factor 60 in run, or the seconds given there
    // would no longer be the seconds simulated.
    static constexpr float kDt = 1.f / 60;
    // A fixed seed makes runs repeatable where random choices are involved.
    engine::Runtime runtime{{.seed = 7}};
    engine::Scene& scene = runtime.scene();
    // These pointers refer to things owned by the scene and stay null until buildYard fills them,
    // so the helpers that read player, body or look must not be called before it.
    engine::Object* player = nullptr;
    engine::Object* camera = nullptr;
    first_person::Controller* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::OnScreenJoystick* joystick = nullptr;
    first_person::TouchField* look = nullptr;
    engine::Animator* animator = nullptr;

    // The size is the full extent: a centre at y = -0.5 with height 1 puts the floor's top at y =
    // 0.
    engine::Object& box(const char* name, glm::vec3 centre, glm::vec3 size, int layer = kGroundLayer) {
        engine::Object& o = scene.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    // The player stands at start facing +Z; steps lie ahead along +Z, the wall along +X.
    void buildYard(glm::vec3 start = {0, 0, 0}) {
        scene.build([&] {
            box("Floor", {0, -0.5f, 0}, {40, 1, 40});
            // Its top is at -0.49 + 0.5 = 0.01, a centimetre above the floor, so a downward probe
            // meets the wood first.
            box("Wood Strip", {-6, -0.49f, 0}, {2, 1, 40}, kWoodLayer);
            // Spans z = 6 to 9 with its top at 0.3; the high step below spans z = -8 to -5 with
            // its top at 0.5.
            box("Low Step", {0, 0.15f, 7.5f}, {3, 0.3f, 3});
            box("High Step", {0, 0.25f, -6.5f}, {3, 0.5f, 3});
            // The face towards the player is at x = 4.5 - 0.5 = 4.
            box("Wall", {4.5f, 2.5f, 0}, {1, 5, 40});
            joystick = &scene.createObject("Joystick").addComponent<engine::OnScreenJoystick>();
            look = &scene.createObject("Look Field").addComponent<first_person::TouchField>();
            player = &scene.createObject("Player");
            player->setTag("Player");
            player->setLayer(kPlayerLayer);
            player->transform().setPosition(start);
            auto& capsule = player->addComponent<engine::CapsuleCollider>();
            capsule.radius = 0.35f;
            capsule.height = 1.8f;
            // Half the height of 1.8, which puts the capsule's bottom at the object's origin, so
            // position().y reads as the height of the feet.
            capsule.center = {0, 0.9f, 0};
            body = &player->addComponent<engine::Rigidbody>();
            body->setMass(70.f);
            auto& steps = player->addComponent<engine::AudioSource>();
            animator = &player->addComponent<engine::Animator>();
            animator->addParameter("IsRunning", engine::AnimatorParameterType::Bool);
            camera = &scene.createObject("Camera", player);
            camera->transform().setLocalPosition({0, 1.6f, 0});
            controller = &player->addComponent<first_person::Controller>();
            controller->joystick = joystick;
            controller->touchField = look;
            controller->cameraTransform = camera;
            controller->bodyAnimator = animator;
            controller->groundMask = engine::layerBit(kGroundLayer);
            controller->woodStepMask = engine::layerBit(kWoodLayer);
            // Everything except the player's own layer, so the body's capsule is not taken for a
            // wall.
            controller->airWallMask = ~engine::layerBit(kPlayerLayer);
            controller->stepsAudio = &steps;
            // Each list has a single clip of its own, so counting plays by name tells stone steps,
            // wood steps and jumps apart.
            controller->stepSounds = {"step_stone"};
            controller->woodStepSounds = {"step_wood"};
            controller->jumpSounds = {"step_grass"};
        });
        run(0.3f);  // settle on the floor
    }
    // Rounds to whole steps, so a product just below a whole number does not lose a frame: 0.3 s
    // gives 18 and kDt gives 1. Less than half a step gives none.
    void run(float seconds) { runtime.run(static_cast<int>(std::lround(seconds * 60)), kDt); }
    glm::vec3 position() const { return player->transform().position(); }
    // Leaves out the vertical part, so falling or jumping does not count as walking.
    float horizontalSpeed() const {
        const glm::vec3 v = body->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    // Calls the look field's handler directly, without hit testing. The id must be that of an
    // earlier press, or the field ignores the movement; the controller uses it at the next run.
    void drag(int pointer, glm::vec2 delta) {
        engine::PointerEvent e;
        e.pointerId = pointer;
        e.delta = delta;
        look->onDrag(e);
    }
    void press(int pointer) {
        engine::PointerEvent e;
        e.pointerId = pointer;
        look->onPointerDown(e);
    }
    void lift(int pointer) {
        engine::PointerEvent e;
        e.pointerId = pointer;
        look->onPointerUp(e);
    }
};

}  // namespace first_person_test
