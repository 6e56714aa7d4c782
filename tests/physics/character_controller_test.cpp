/*
 * Moves a character controller through small worlds of boxes and ramp meshes, then checks where it
 * ends up and which sides it reports touching. A test lays out its colliders, drives the mover
 * with walk() or single move() calls, and reads position, flags and grounded state. Heights are
 * compared within skinWidth, since the mover may rest that far off a surface. Steps and slopes are
 * tried on both sides of the mover's limits.
 */
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::CollisionBelow;
using engine::CollisionSides;

class CharacterControllerTest : public PhysicsFixture {};

TEST_F(CharacterControllerTest, WalksOnFlatGroundAndStaysGrounded) {
    ground();
    auto& cc = character({0, 0, 0});
    walk(cc, {0, 0, 4}, 1.f);
    const glm::vec3 p = cc.transform().position();
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(p.z, 4.f, 0.15f);
    EXPECT_NEAR(p.y, 0.f, cc.skinWidth + 0.01f);
    EXPECT_NEAR(cc.velocity().z, 4.f, 0.01f);
}

// A mover standing still asks the world the same question every frame; the answer may
// be kept only while nothing in the world changes.
TEST_F(CharacterControllerTest, AMoveRepeatedAfterTheWorldChangedIsWorkedOutAgain) {
    auto& floor = ground();
    auto& cc = character({0, 0, 0});
    walk(cc, {0, 0, 0}, 0.5f);  // settled, standing
    ASSERT_TRUE(cc.isGrounded());
    const glm::vec3 press(0.f, -2.f / 60, 0.f);
    const glm::vec3 standing = cc.transform().position();
    cc.move(press);
    // The second identical press must report the ground again and leave the position exactly as it
    // was, hence EQ below and not NEAR.
    EXPECT_EQ(cc.move(press) & CollisionBelow, CollisionBelow);
    EXPECT_EQ(cc.transform().position(), standing);
    floor.setActive(false);
    cc.move(press);
    EXPECT_FALSE(cc.isGrounded()) << "the ground it stood on is gone";
    EXPECT_LT(cc.transform().position().y, standing.y);
    floor.setActive(true);
    // Both sideways moves start from this exact position after the same press, so the new wall is
    // the one difference between them.
    cc.transform().setPosition(standing);
    cc.move(press);
    const glm::vec3 sideways(0.05f, -2.f / 60, 0.f);
    cc.move(sideways);
    const float freeX = cc.transform().position().x;
    cc.transform().setPosition(standing);
    cc.move(press);
    box("Wall", {0.6f, 1, 0}, {0.1f, 2, 2});  // just past the capsule's side
    cc.move(sideways);
    EXPECT_LT(cc.transform().position().x, freeX) << "the same move is stopped by the new wall";
}

// The heights bracket the mover's step offset: 0.28 m must be climbed and 0.35 m must not, so an
// offset moved past either value fails here.
struct StepCase {
    float stepHeight;
    bool climbs;
};
class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlyStepsBelowTheOffset) {
    const StepCase c = GetParam();
    ground();
    box("Step", {0, c.stepHeight / 2, 5}, {6, c.stepHeight, 4});  // front face at z = 3
    auto& cc = character({0, 0, 0});
    std::uint8_t seen = 0;
    // At most 6 m of walking, so a climber ends on top of the step, which runs from z = 3 to z =
    // 7.
    walk(cc, {0, 0, 4}, 1.5f, &seen);
    const glm::vec3 p = cc.transform().position();
    if (c.climbs) {
        EXPECT_GT(p.z, 4.f);
        EXPECT_NEAR(p.y, c.stepHeight, cc.skinWidth + 0.01f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        EXPECT_NEAR(p.z, 3.f - cc.radius, cc.skinWidth + 0.02f);
        EXPECT_NEAR(p.y, 0.f, cc.skinWidth + 0.01f);
        EXPECT_TRUE(seen & CollisionSides);
    }
}
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.15f, true}, StepCase{0.28f, true},
                                           StepCase{0.35f, false}, StepCase{0.6f, false}));

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    ground();
    box("Wall", {0, 1.5f, 3.5f}, {30, 3, 1});  // face at z = 3
    auto& cc = character({0, 0, 0});
    std::uint8_t seen = 0;
    // 4 / sqrt(2) is about 2.83 m/s on each axis, or 4.24 m in 1.5 s. x and z grow together until
    // the wall is met, before either reaches 3 m, so passing x = 3.5 takes a slide along it.
    walk(cc, glm::vec3(1, 0, 1) * (4.f / std::sqrt(2.f)), 1.5f, &seen);
    const glm::vec3 p = cc.transform().position();
    EXPECT_LT(p.z, 3.f - cc.radius + 0.01f);
    EXPECT_GT(p.x, 3.5f);  // kept going along the wall instead of sticking to it
    EXPECT_TRUE(seen & CollisionSides);
}

struct SlopeCase {
    float degrees;
    bool climbs;
};
class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, ClimbsOnlyWalkableSlopes) {
    const SlopeCase c = GetParam();
    ground();
    // A ramp mesh rising along +z from z = 2.
    const float rise = 4.f, run = rise / std::tan(glm::radians(c.degrees));
    scene.build([&] {
        auto& o = scene.createObject("Ramp");
        auto& m = o.addComponent<engine::MeshCollider>();
        // The top edge is 4 m up at each angle and only the length differs: run is 6.93 m at 30
        // degrees and 1.46 m at 70.
        m.vertices = {{-5, 0, 2}, {5, 0, 2}, {5, rise, 2 + run}, {-5, rise, 2 + run}};
        m.indices = {0, 1, 2, 0, 2, 3};
    });
    auto& cc = character({0, 0, 0});
    walk(cc, {0, 0, 4}, 2.f);
    const float y = cc.transform().position().y;
    if (c.climbs)
        EXPECT_GT(y, 1.f);
    else
        EXPECT_LT(y, 0.2f);
}
INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{30.f, true}, SlopeCase{40.f, true},
                                           SlopeCase{55.f, false}, SlopeCase{70.f, false}));

TEST_F(CharacterControllerTest, FallsLandsAndReportsBelow) {
    ground();
    auto& cc = character({0, 3, 0});
    walk(cc, {0, 0, 0}, 0.3f);
    EXPECT_FALSE(cc.isGrounded());
    walk(cc, {0, 0, 0}, 1.f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(cc.collisionFlags() & CollisionBelow);
    EXPECT_NEAR(cc.transform().position().y, 0.f, cc.skinWidth + 0.01f);
}

TEST_F(CharacterControllerTest, JumpUnderACeilingReportsAbove) {
    ground();
    box("Ceiling", {0, 2.8f, 0}, {10, 0.4f, 10});  // underside at 2.6 m
    auto& cc = character({0, 0, 0});
    runtime.frame(1.f / 60);
    const auto flags = cc.move({0, 2.f, 0});
    EXPECT_TRUE(flags & engine::CollisionAbove);
    // The position is at the feet and the capsule is 2 m tall, so the head stops near 2.6 m with
    // the feet near 0.6 m, though the move asked for 2 m.
    EXPECT_NEAR(cc.transform().position().y + 2.f, 2.6f, cc.skinWidth + 0.01f);
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndPushesOutOfOverlap) {
    ground();
    box("Zone", {0, 1, 2}, {4, 2, 1}, 0, /*trigger=*/true);
    auto& cc = character({0, -0.3f, 0});  // sunk into the ground
    walk(cc, {0, 0, 4}, 1.f);
    // Four metres were asked for, through a trigger lying across the path from z = 1.5 to 2.5; a
    // solid box there would hold the mover well short of 3.5.
    EXPECT_GT(cc.transform().position().z, 3.5f);
    EXPECT_NEAR(cc.transform().position().y, 0.f, cc.skinWidth + 0.01f);
}

TEST_F(CharacterControllerTest, OutOfRangeTuningIsClampedWithALogLine) {
    engine::log::Capture log;
    engine::CharacterController* cc = nullptr;
    // The values are set inside the build call and read after it, so the clamping must be done by
    // the time build returns. The log capture is made earlier, to hear it.
    scene.build([&] {
        cc = &scene.createObject("Bad").addComponent<engine::CharacterController>();
        cc->slopeLimit = 120.f;
        cc->stepOffset = -1.f;
    });
    EXPECT_EQ(cc->slopeLimit, 90.f);
    EXPECT_EQ(cc->stepOffset, 0.f);
    EXPECT_TRUE(log.contains("slopeLimit"));
}

}  // namespace
}  // namespace physics_test
