// The test arena on the fixed-step harness, with handles to the hero and its camera.
#pragma once

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "scenes/test_arena/test_arena.h"
#include "village_night/arcade_camera.h"
#include "village_night/third_person_controller.h"

namespace village_test {

// Builds the arena before each test and finds its main objects by name. The scene owns them; the
// pointers are null until SetUp has run and are valid as long as runtime lives.
class ArenaFixture : public ::testing::Test {
  public:  // table rows reach into the fixture
    static constexpr float kDt = 1.f / 60;
    engine::Runtime runtime;
    // Bound to runtime, which therefore has to be declared first.
    engine::Scene& scene = runtime.scene();
    engine::Object* heroObject = nullptr;
    village::ThirdPersonController* hero = nullptr;
    village::ArcadeCamera* camera = nullptr;
    engine::PlayerInput* input = nullptr;
    engine::CharacterController* mover = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        scene.build([&] { buildTestArena(scene); });
        heroObject = scene.findByName("Hero");
        hero = heroObject->getComponent<village::ThirdPersonController>();
        input = heroObject->getComponent<engine::PlayerInput>();
        // Real devices are ignored from here on, so the hero moves only by what a test writes into
        // input->move.
        input->readDevices = false;
        mover = heroObject->getComponent<engine::CharacterController>();
        animator = scene.findByName("HeroModel")->getComponent<engine::Animator>();
        camera = scene.findByName("Main Camera")->getComponent<village::ArcadeCamera>();
        run(0.1f);  // settle on the ground
    }
    // Rounds to the nearest whole frame: 0.12 s is 7.2 frames and runs 7. Anything under half a
    // frame runs none.
    void run(float seconds) { runtime.run(static_cast<int>(std::lround(seconds * 60)), kDt); }
    glm::vec3 heroPosition() const { return heroObject->transform().position(); }
    // Leaves out the vertical part, so falling does not count as speed.
    float horizontalSpeed() const {
        const glm::vec3 v = mover->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

}  // namespace village_test
