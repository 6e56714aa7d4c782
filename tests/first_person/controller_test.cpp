#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "tests/first_person/walk_fixture.h"

namespace first_person_test {
namespace {

class ControllerTest : public WalkFixture {};

// Example of use: the stick walks the body at walkSpeed on the ground, with the running
// flag on and a stone footstep at the first step.
TEST_F(ControllerTest, WalksWhereTheStickPointsAtWalkSpeed) {
    // buildYard already runs 0.3 s, so the body has settled before the first expectation and the
    // floor checks need no extra frames.
    buildYard();
    EXPECT_EQ(first_person::Controller::instance.get(), controller);
    EXPECT_TRUE(controller->onFloor());
    EXPECT_NEAR(position().y, 0.f, 0.02f);
    joystick->setDeviceInput({0, 1});
    run(1.f);
    EXPECT_NEAR(horizontalSpeed(), controller->walkSpeed, 0.1f);
    // The second of walking ends well before the low step, whose front is at z = 6, so the speed
    // is measured on flat floor.
    EXPECT_GT(position().z, 2.f);
    EXPECT_NEAR(position().x, 0.f, 0.01f);
    EXPECT_TRUE(animator->getBool("IsRunning"));
    auto& audio = engine::AudioBackend::of(runtime);
    EXPECT_GE(audio.timesPlayed("step_stone"), 2);
    EXPECT_EQ(audio.timesPlayed("step_wood"), 0);
    joystick->setDeviceInput({0, 0});
    run(1.f);
    // Checked a second after release, which leaves room for slowing down gradually; the test does
    // not demand an instant stop.
    EXPECT_LT(horizontalSpeed(), 0.05f);
    EXPECT_FALSE(animator->getBool("IsRunning"));
}

TEST_F(ControllerTest, ADiagonalAtFullDeflectionIsNoFasterThanWalkSpeed) {
    buildYard();
    joystick->setDeviceInput({1, 1});
    run(1.f);
    EXPECT_LE(horizontalSpeed(), controller->walkSpeed + 0.01f);
    EXPECT_NEAR(horizontalSpeed(), controller->walkSpeed, 0.1f);
    // The input {1, 1} has length 1.414. Scaled back to length 1, each axis becomes 0.7071, which
    // is sqrt(0.5), and the speed stays at walkSpeed rather than 1.41 times it.
    EXPECT_NEAR(controller->MoveInput().x, std::sqrt(0.5f), 1e-4f);
}

struct StepCase {
    const char* name;
    float stick;      // forward (+1) to the 0.3 m step, back (-1) to the 0.5 m one
    float expectedY;  // standing height after the walk
    bool climbs;
};
// WalkFixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StepTest : public WalkFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, LowStepsAreClimbedAndHighOnesBlock) {
    const StepCase c = GetParam();
    buildYard();
    joystick->setDeviceInput({0, c.stick});
    // The low step spans z = 6 to 9, so stopping at 7.5 leaves the body on its middle instead of
    // walking it off the far edge. Walking back never reaches 7.5, so that row uses all 200
    // frames, about 3.3 s, pushing against the high step.
    for (int i = 0; i < 200 && position().z < 7.5f; ++i) run(kDt);
    joystick->setDeviceInput({0, 0});
    // Half a second without input lets the body come to rest before its height is compared within
    // 3 cm.
    run(0.5f);
    EXPECT_NEAR(position().y, c.expectedY, 0.03f) << c.name;
    if (c.climbs) {
        EXPECT_GT(position().z, 7.f) << "on top of the step";
    } else {
        // The high step begins at z = -5. A capsule of radius 0.35 touching it has its centre near
        // -4.65, so the limit of -5.3 leaves a margin while the height check rules out standing on
        // top.
        EXPECT_GT(position().z, -5.f - 0.3f) << "held in front of the step";
    }
    EXPECT_TRUE(controller->onFloor());
}
// The suffix comes from the stick's sign because gtest names may not contain the space and dot
// found in "0.3 m".
INSTANTIATE_TEST_SUITE_P(Steps, StepTest,
                         ::testing::Values(StepCase{"0.3 m", 1.f, 0.3f, true},
                                           StepCase{"0.5 m", -1.f, 0.f, false}),
                         [](const auto& info) { return std::string(info.param.stick > 0 ? "Low" : "High"); });

TEST_F(ControllerTest, JumpStartsAtSqrtFortyFiveAndWaitsForItsCooldownAndTheGround) {
    buildYard();
    controller->OnJumpButtonDown();
    // Rising 1.5 m against 15 m/s^2 needs a start speed of sqrt(2 * 15 * 1.5) = sqrt(45), about
    // 6.71 m/s. It is set within the call, so no frame is run first.
    EXPECT_NEAR(body->velocity().y, std::sqrt(45.f), 1e-3f);
    EXPECT_FALSE(controller->onFloor());
    EXPECT_EQ(engine::AudioBackend::of(runtime).timesPlayed("step_grass"), 1);
    run(0.2f);
    const float vy = body->velocity().y;
    controller->OnJumpButtonDown();  // airborne and inside the cooldown
    EXPECT_FLOAT_EQ(body->velocity().y, vy);
    run(0.1f);
    controller->OnJumpButtonDown();  // cooldown passed, still airborne
    // After 0.3 s a free jump has slowed to about 6.71 - 4.5 = 2.2 m/s. A second jump would put
    // the speed back to 6.71, above this limit.
    EXPECT_LT(body->velocity().y, std::sqrt(45.f) - 1.f);
    float highest = 0.f;
    // The top comes about 0.45 s after take-off and landing at about 0.9 s. The loop starts at 0.3
    // s and lasts 1.5 s, so it sees both.
    for (int i = 0; i < 90; ++i) {
        run(kDt);
        highest = std::max(highest, position().y);
    }
    EXPECT_NEAR(highest, controller->jumpHeight, 0.1f);
    EXPECT_TRUE(controller->onFloor());
    controller->OnJumpButtonDown();  // landed, long after the cooldown
    EXPECT_NEAR(body->velocity().y, std::sqrt(45.f), 1e-3f);
}

TEST_F(ControllerTest, TwoPressesAFifthOfASecondApartJumpOnce) {
    buildYard();
    controller->OnJumpButtonDown();
    // Simulate a press 0.2 s later with the body held on the ground: only the cooldown stops it.
    run(0.2f);
    body->setVelocity({0, 0, 0});
    player->transform().setPosition({0, 0, 0});
    // One frame after the teleport lets the ground check see the floor again; otherwise a refusal
    // could be due to being airborne instead of the cooldown.
    run(kDt);
    ASSERT_TRUE(controller->onFloor());
    controller->OnJumpButtonDown();
    EXPECT_LT(body->velocity().y, 1.f);
    // This brings the time since the first jump to about 0.32 s, past the cooldown, so the same
    // press on the same floor now works.
    run(0.1f);
    controller->OnJumpButtonDown();
    EXPECT_NEAR(body->velocity().y, std::sqrt(45.f), 1e-3f);
}

struct WallCase {
    bool filter;
    float stickX;    // +1 pushes into the wall on the right, -1 away from it
    float friction;  // the body's: 0 as the controller sets it; 0.5 a body that rubs
};
class AirWallTest : public WalkFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(AirWallTest, JumpingWhilePushingIntoAWallDoesNotHangOnIt) {
    const WallCase c = GetParam();
    buildYard({4.f - 0.36f, 0, 0});  // the capsule's side a centimetre from the wall
    controller->preventAirWallSticking = c.filter;
    player->getComponent<engine::CapsuleCollider>()->setFriction(c.friction);
    joystick->setDeviceInput({c.stickX, 0});
    run(0.1f);
    controller->OnJumpButtonDown();
    int airborneFrames = 0;
    for (int i = 0; i < 240 && (airborneFrames < 5 || !controller->onFloor()); ++i) {
        run(kDt);
        ++airborneFrames;
    }
    // A free jump of 1.5 m under 15 m/s^2 lasts 2 * sqrt(45) / 15 s, about 54 frames.
    const float flight = 2.f * std::sqrt(45.f) / 15.f * 60.f;
    if (c.filter || c.stickX < 0) {
        EXPECT_LT(airborneFrames, flight + 8) << "fell back in the time of a free jump";
    } else {
        EXPECT_GT(airborneFrames, flight + 8) << "without the filter a body that rubs is held by the wall";
    }
    if (c.stickX < 0) {
        EXPECT_LT(position().x, 4.f - 0.36f - 1.f) << "pushing away is not damped";
    }
}
INSTANTIATE_TEST_SUITE_P(Walls, AirWallTest,
                         ::testing::Values(WallCase{true, 1.f, 0.f}, WallCase{false, 1.f, 0.5f},
                                           WallCase{true, -1.f, 0.f}));

// What the body does, measured step by step against the tuning (1.5 m jumps under
// 15 m/s^2, walkSpeed 3 m/s): how high a jump rises above where it left the floor, how
// fast the body then falls, and how fast it walks on the floor and in the air. The
// controller leaves the body frictionless; the rows with friction 0.5 show that the
// air wall filter alone keeps a body that rubs from being braked by a wall.
struct MotionCase {
    const char* name;
    glm::vec3 start;
    glm::vec2 stick;
    float friction;     // < 0: as the controller leaves it
    float groundSpeed;  // after a second's walk, m/s
    float airSpeed;     // horizontal, at the top of the jump
};
class MotionTest : public WalkFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, AJumpRisesItsHeightFallsAtGravityAndTheWalkKeepsItsSpeed) {
    const MotionCase c = GetParam();
    buildYard(c.start);
    if (c.friction >= 0.f) player->getComponent<engine::CapsuleCollider>()->setFriction(c.friction);
    joystick->setDeviceInput(c.stick);
    const float step = runtime.time().fixedDeltaTime();
    const auto physicsStep = [&] { runtime.run(1, step); };  // one physics step a frame
    for (int i = 0; i < 50; ++i) physicsStep();
    EXPECT_NEAR(horizontalSpeed(), c.groundSpeed, 0.01f) << "on the floor";
    const float floorY = position().y;
    controller->OnJumpButtonDown();
    float top = floorY, airSpeed = 0.f;
    std::vector<float> fall;  // vertical velocity, step by step, from 1 m/s down
    for (int i = 0; i < 120 && (i < 5 || !controller->onFloor()); ++i) {
        physicsStep();
        if (position().y > top) {
            top = position().y;
            airSpeed = horizontalSpeed();
        }
        if (body->velocity().y < -1.f && position().y > floorY + 0.2f) fall.push_back(body->velocity().y);
    }
    EXPECT_NEAR(top - floorY, controller->jumpHeight, 0.02f) << "apex";
    ASSERT_GE(fall.size(), 5u);
    const float fallAcceleration =
        (fall.front() - fall.back()) / (step * static_cast<float>(fall.size() - 1));
    EXPECT_NEAR(fallAcceleration, controller->gravity, 0.05f) << "falling";
    EXPECT_NEAR(airSpeed, c.airSpeed, 0.01f) << "in the air";
    EXPECT_TRUE(controller->onFloor()) << "landed";
}
// The wall (x 4..5) is 0.01 m from the capsule's side at x 3.64; a diagonal stick into
// it walks along it with the stick's share along the wall.
const float kAlongTheWall = 3.f * std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Bodies, MotionTest,
    ::testing::Values(MotionCase{"Open", {0, 0, -2}, {0, 1}, -1.f, 3.f, 3.f},
                      MotionCase{"IntoAWall", {3.64f, 0, 0}, {1, 0}, -1.f, 0.f, 0.f},
                      MotionCase{
                          "DiagonallyIntoAWall", {3.64f, 0, -4}, {1, 1}, -1.f, kAlongTheWall, kAlongTheWall},
                      MotionCase{"IntoAWallRubbing", {3.64f, 0, 0}, {1, 0}, 0.5f, 0.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, OnWoodTheWoodStepsPlayAndAWalkAfterAStopStepsAtOnce) {
    // The wooden strip covers x = -7 to -5, so starting at x = -6 and walking along Z stays on it.
    buildYard({-6.f, 0, 0});
    auto& audio = engine::AudioBackend::of(runtime);
    joystick->setDeviceInput({0, 1});
    run(kDt);
    EXPECT_EQ(audio.timesPlayed("step_wood"), 1);
    EXPECT_TRUE(controller->lastStepOnWood());
    run(0.5f);
    EXPECT_EQ(audio.timesPlayed("step_wood"), 1) << "the next step waits walkStepInterval";
    run(0.2f);
    EXPECT_EQ(audio.timesPlayed("step_wood"), 2);
    joystick->setDeviceInput({0, 0});
    run(0.2f);
    joystick->setDeviceInput({0, 1});
    run(kDt);
    // This is frame 56 of the test. The interval is longer than 30 frames, so steps counted on
    // from frame 1 could not reach a third before frame 61; the stop must have cleared the wait.
    EXPECT_EQ(audio.timesPlayed("step_wood"), 3);
    EXPECT_EQ(audio.timesPlayed("step_stone"), 0);
}

TEST_F(ControllerTest, LookDragTurnsThirtyFiveHundredthsOfADegreePerPixelAndPitchStopsAtEighty) {
    buildYard();
    press(1);
    drag(1, {100, 0});
    run(1.f);
    EXPECT_NEAR(controller->lookAngles().x, 35.f, 1e-3f);
    const glm::vec3 f = player->transform().forward();
    // Forward is +Z at zero yaw, so x goes first in atan2 to give an angle that grows towards +X.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 35.f, 0.1f) << "positive yaw turns right";
    drag(1, {0, 10000});
    // The view direction is compared after a full second, leaving time for the transforms to catch
    // up with lookAngles if they lag.
    run(1.f);
    EXPECT_FLOAT_EQ(controller->lookAngles().y, 80.f);
    const glm::vec3 view = camera->transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(view.y)), 80.f, 0.1f) << "positive pitch looks up";
    drag(1, {0, -20000});
    run(kDt);
    EXPECT_FLOAT_EQ(controller->lookAngles().y, -80.f);
    // Yaw is still 35, so the sum is 1085. One wrap leaves 725, which is still too large and is
    // cut to 360.
    drag(1, {3000, 0});  // 1050 degrees: wrapped once, then held to 360
    run(kDt);
    EXPECT_FLOAT_EQ(controller->lookAngles().x, 360.f);
}

// A stored factor that is no number (a NULL in the file reads as NaN) turned every later view
// NaN: the rooms' picture went black. It looks with the default factor instead.
TEST_F(ControllerTest, AStoredSensitivityThatIsNoNumberLooksWithTheDefault) {
    auto& store = runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    store.setFloat(meta::keys::sens, std::nanf(""));
    buildYard();
    EXPECT_EQ(controller->Sensa, meta::defaults::sens);
    press(1);
    drag(1, {100, 0});
    run(1.f);
    EXPECT_NEAR(controller->lookAngles().x, 35.f, 1e-3f);
    const glm::vec3 view = camera->transform().forward();
    EXPECT_TRUE(std::isfinite(view.x) && std::isfinite(view.y) && std::isfinite(view.z));
}

TEST_F(ControllerTest, TheTwoLocksStopWalkingAndLookingSeparately) {
    buildYard();
    controller->SetGameplayControlLocked(true);
    joystick->setDeviceInput({0, 1});
    press(1);
    drag(1, {50, 0});
    run(0.5f);
    EXPECT_LT(horizontalSpeed(), 0.01f);
    EXPECT_EQ(controller->lookAngles().x, 0.f);
    EXPECT_FALSE(look->pressed) << "the look field is kept reset";
    controller->LockCursorAndEnableLook();
    // Walking resumes here, so the call above releases the movement lock as well as enabling look.
    joystick->setDeviceInput({0, 1});
    run(0.5f);
    EXPECT_GT(horizontalSpeed(), 2.f);
    controller->UnlockCursorAndDisableLook();
    EXPECT_TRUE(controller->ControlLocked());
    EXPECT_TRUE(controller->LookLocked());
    // The device input was left at {0, 1}, so the zero direction comes from the unlock call and
    // not from the test.
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.f)) << "the joystick is back at rest";
    run(0.3f);
    EXPECT_LT(horizontalSpeed(), 0.01f);
}

TEST_F(ControllerTest, AfterDontMoveTheBodyKeepsFallingButStopsSliding) {
    buildYard();
    joystick->setDeviceInput({0, 1});
    run(0.5f);
    controller->OnJumpButtonDown();
    run(0.1f);
    const float vy = body->velocity().y;
    controller->dontMove();
    // No frame runs between dontMove and these checks, so the horizontal speed is removed inside
    // the call while the vertical speed is left alone.
    EXPECT_LT(horizontalSpeed(), 1e-4f);
    EXPECT_FLOAT_EQ(body->velocity().y, vy);
    EXPECT_EQ(controller->MoveInput(), glm::vec2(0.f));
    run(1.f);
    EXPECT_LT(horizontalSpeed(), 0.01f);
    EXPECT_NEAR(position().y, 0.f, 0.02f) << "gravity brought it down";
}

// A player standing still sleeps where it stands, and comes back at once for a walk, a
// jump, a teleport into the air or the ground going from under it.
TEST_F(ControllerTest, AStillPlayerSleepsWhereItStandsAndWakesToWalkJumpOrFall) {
    buildYard();
    run(0.5f);
    ASSERT_TRUE(body->isSleeping());
    const glm::vec3 rest = position();
    const std::uint64_t settled = player->transform().lastChange();
    run(2.f);
    EXPECT_EQ(player->transform().lastChange(), settled) << "asleep, the body leaves its object as it is";
    EXPECT_EQ(position(), rest);
    EXPECT_TRUE(controller->onFloor());

    joystick->setDeviceInput({0, 1});
    run(1.f);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_NEAR(horizontalSpeed(), controller->walkSpeed, 0.1f);
    joystick->setDeviceInput({0, 0});
    run(2.f);
    ASSERT_TRUE(body->isSleeping());

    controller->OnJumpButtonDown();
    run(0.2f);
    EXPECT_GT(position().y, 0.5f) << "a jump from sleep leaves the ground";
    run(2.f);
    ASSERT_TRUE(body->isSleeping());
    EXPECT_NEAR(position().y, 0.f, 0.02f);

    body->movePosition({1, 3, 0});  // a teleport into the air wakes it, and it falls
    run(1.f);
    EXPECT_NEAR(position().y, 0.f, 0.02f);
    run(1.f);
    ASSERT_TRUE(body->isSleeping());

    scene.findByName("Floor")->destroy();  // what it stood on goes: it falls
    run(1.f);
    EXPECT_LT(position().y, -3.f);
    EXPECT_FALSE(controller->onFloor());
}

TEST_F(ControllerTest, WalkingBobsTheCameraAndAHitBobFadesOut) {
    buildYard();
    joystick->setDeviceInput({0, 1});
    float lowest = 10.f, highest = -10.f;
    for (int i = 0; i < 60; ++i) {
        run(kDt);
        const float y = camera->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest - lowest, 0.02f);
    // A bob swings bobAmount to either side of rest, so lowest to highest may span at most twice
    // that.
    EXPECT_LT(highest - lowest, 2 * controller->bobAmount + 1e-3f);
    joystick->setDeviceInput({0, 0});
    run(1.f);
    EXPECT_NEAR(camera->transform().localPosition().y, 1.6f, 1e-3f);
    controller->PlayHitCameraBob(0.2f, 0.5f, 20.f);
    run(0.1f);
    // The distance from the rest position is used instead of height alone, so a sideways offset
    // counts too.
    EXPECT_GT(glm::length(camera->transform().localPosition() - glm::vec3(0, 1.6f, 0)), 0.01f);
    run(1.5f);
    EXPECT_NEAR(glm::length(camera->transform().localPosition() - glm::vec3(0, 1.6f, 0)), 0.f, 1e-3f);
}

TEST_F(ControllerTest, SensitivityComesFromTheSaveAndOutOfRangeTuningIsClamped) {
    engine::log::Capture log;
    auto& store = runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    // Saved before the scene is built, because the controller takes its sensitivity from the store
    // when it starts.
    meta::saved::setSensitivity(store, 3.5f);
    // buildYard is skipped on purpose: this player has no rigid body and its animator lacks
    // IsRunning, which produces the warnings checked below.
    scene.build([&] {
        auto& o = scene.createObject("Player");
        auto& a = o.addComponent<engine::Animator>();
        controller = &o.addComponent<first_person::Controller>();
        controller->bodyAnimator = &a;
        controller->runInputThreshold = 3.f;
        controller->airWallMaxNormalY = -1.f;
    });
    run(0.1f);
    EXPECT_EQ(controller->runInputThreshold, 1.f);
    EXPECT_EQ(controller->airWallMaxNormalY, 0.f);
    EXPECT_TRUE(log.contains("Animator тела не содержит Bool-параметр 'IsRunning'."));
    EXPECT_TRUE(log.contains("has no Rigidbody"));
    EXPECT_FLOAT_EQ(controller->Sensa, 3.5f);
    // The exact count catches a warning repeated each frame, which the contains checks would let
    // through.
    EXPECT_EQ(log.lineCount(), 4) << log.text();
    controller->OnJumpButtonDown();  // no body, no ground: nothing, no crash
}

}  // namespace
}  // namespace first_person_test
