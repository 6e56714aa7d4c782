#include "engine/physics/capsule_box_sweep.h"

#include <string>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::physics_detail::AxisBox;
using engine::physics_detail::BoxSweep;
using engine::physics_detail::BoxSweepHit;
using engine::physics_detail::UprightCapsule;

// A 90 m ground box with its top at y = 0 and a ceiling slab whose bottom is at y = 3.
const AxisBox kGround{{0.f, -0.5f, 0.f}, {45.f, 0.5f, 45.f}};
const AxisBox kCeiling{{0.f, 3.5f, 0.f}, {45.f, 0.5f, 45.f}};
const glm::vec3 kDown{0.f, -1.f, 0.f}, kUp{0.f, 1.f, 0.f};

struct SweepCase {
    std::string name;
    glm::vec3 centre;  // of a capsule 0.5 m in radius and 2 m long
    glm::vec3 dir;
    float length;
    AxisBox box;
    BoxSweep expected;
    float fraction = 0.f;  // when it hits
};

class CapsuleBoxSweepTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(CapsuleBoxSweepTable, SettlesOnlyWhatItCanAnswerExactly) {
    const SweepCase& c = GetParam();
    BoxSweepHit hit;
    const BoxSweep got = engine::physics_detail::sweepUprightCapsule({c.centre, 0.5f, 1.f}, c.dir, c.length,
                                                                      c.box, hit);
    ASSERT_EQ(static_cast<int>(got), static_cast<int>(c.expected));
    if (got != BoxSweep::Hit) return;
    EXPECT_FLOAT_EQ(hit.fraction, c.fraction);
    const float faceY = c.dir.y < 0.f ? c.box.centre.y + c.box.half.y : c.box.centre.y - c.box.half.y;
    EXPECT_EQ(hit.normal, glm::vec3(0.f, c.dir.y < 0.f ? 1.f : -1.f, 0.f));
    EXPECT_EQ(hit.point, glm::vec3(c.centre.x, faceY, c.centre.z));
}

const glm::vec3 kDiagonalDown = glm::normalize(glm::vec3(1.f, -1.f, 0.f));
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleBoxSweepTable,
    ::testing::Values(
        SweepCase{"fallsOntoTheFace", {3.f, 1.3f, -7.f}, kDown, 0.5f, kGround, BoxSweep::Hit, 0.6f},
        SweepCase{"faceBeyondTheSweep", {3.f, 2.f, -7.f}, kDown, 0.5f, kGround, BoxSweep::Clear},
        SweepCase{"nearAnEdge", {44.47f, 1.3f, 0.f}, kDown, 0.5f, kGround, BoxSweep::General},
        SweepCase{"overTheEdge", {45.3f, 1.3f, 0.f}, kDown, 0.5f, kGround, BoxSweep::General},
        SweepCase{"besideTheBox", {0.f, 1.3f, 46.f}, kDown, 5.f, kGround, BoxSweep::Clear},
        SweepCase{"alreadyTouching", {3.f, 1.0005f, 0.f}, kDown, 0.5f, kGround, BoxSweep::General},
        SweepCase{"slantingDown", {3.f, 1.3f, 0.f}, kDiagonalDown, 0.5f, kGround, BoxSweep::General},
        SweepCase{"standingMovesUp", {3.f, 1.08f, 0.f}, kUp, 0.5f, kGround, BoxSweep::Clear},
        SweepCase{"standingWalks", {44.9f, 1.08f, 0.f}, {1.f, 0.f, 0.f}, 2.f, kGround, BoxSweep::Clear},
        SweepCase{"risesIntoTheCeiling", {3.f, 1.08f, 0.f}, kUp, 1.f, kCeiling, BoxSweep::Hit, 0.92f},
        SweepCase{"fallsAwayFromTheCeiling", {3.f, 1.08f, 0.f}, kDown, 1.f, kCeiling, BoxSweep::Clear}),
    [](const auto& info) { return info.param.name; });

TEST(CapsuleBoxClear, IsSureOnlyWhenApart) {
    const auto clear = [](glm::vec3 centre) {
        return engine::physics_detail::uprightCapsuleClearOf(UprightCapsule{centre, 0.5f, 1.f}, kGround);
    };
    EXPECT_TRUE(clear({0.f, 1.08f, 0.f}));     // floating the skin above the top
    EXPECT_FALSE(clear({0.f, 0.9999f, 0.f}));  // sunk into it
    EXPECT_TRUE(clear({0.f, 0.5f, 45.6f}));    // beside it, lower than its top
    EXPECT_FALSE(clear({0.f, 0.5f, 45.4f}));   // its side in the capsule
}

class CharacterOnBoxTest : public PhysicsFixture {};

// The closed-form answer and Bullet's must put the mover in the same place: a mover
// falling onto the ground box rests where one falling onto a ground mesh rests.
TEST_F(CharacterOnBoxTest, RestsWhereItWouldOnAMeshOfTheSameHeight) {
    ground();
    scene.build([&] {
        auto& o = scene.createObject("MeshGround");
        o.transform().setPosition({0.f, 0.f, 100.f});
        auto& m = o.addComponent<engine::MeshCollider>();
        m.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
        m.indices = {0, 2, 1, 0, 3, 2};
    });
    auto& onBox = character({0.f, 1.f, 0.f});
    auto& onMesh = character({0.f, 1.f, 100.f});
    for (int i = 0; i < 90; ++i) {
        runtime.frame(1.f / 60);
        for (auto* cc : {&onBox, &onMesh}) cc->move({0.f, cc->isGrounded() ? -2.f / 60 : -0.1f, 0.f});
    }
    EXPECT_TRUE(onBox.isGrounded());
    EXPECT_TRUE(onMesh.isGrounded());
    EXPECT_NEAR(onBox.transform().position().y, onMesh.transform().position().y, 2e-3f);
    EXPECT_NEAR(onBox.transform().position().y, onBox.skinWidth, 2e-3f);
}

// A low block on the ground box is left to Bullet; in one sweep that reaches both tops
// the mover stops on the nearer one.
TEST_F(CharacterOnBoxTest, StopsOnALowBlockBeforeTheGroundBoxUnderIt) {
    ground();
    box("Block", {0.f, 0.05f, 0.f}, {0.6f, 0.1f, 0.6f});
    auto& cc = character({0.f, 0.5f, 0.f});
    runtime.frame(1.f / 60);
    cc.move({0.f, -1.f, 0.f});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 0.1f + cc.skinWidth, 2e-3f);
}

}  // namespace
}  // namespace physics_test
