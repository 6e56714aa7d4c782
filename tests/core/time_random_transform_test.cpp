// Time, the seedable generator, transforms and the smooth-damp helper.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

TEST(Time, ScaledTimeFollowsTheScaleAndFixedStepsAreExact) {
    engine::Time t;
    t.setTimeScale(0.5f);
    int steps = 0;
    // At half scale each 0.02 s frame adds 0.01 s of scaled time, so 100 frames give 1 s scaled
    // and 2 s unscaled. Fifty steps in that second make one step 0.02 s, due every other frame on
    // average.
    for (int i = 0; i < 100; ++i) {
        t.beginFrame(0.02f);
        steps += t.takeFixedSteps();
    }
    EXPECT_NEAR(t.time(), 1.0, 1e-5);
    EXPECT_NEAR(t.unscaledTime(), 2.0, 1e-5);
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(t.frameCount(), 100);
    // A negative scale is held at zero, so time can stop but not run backwards.
    t.setTimeScale(-3.f);
    EXPECT_EQ(t.timeScale(), 0.f);
}

TEST(Random, RangesAndRepeatability) {
    // Equal seeds give equal sequences only while both generators make the same draws in the same
    // order.
    engine::Random a(42), b(42);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(2, 5);
        EXPECT_EQ(v, b.range(2, 5));
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5) << "the upper bound of an integer range is excluded";
        sawLow |= v == 2;
        sawHighMinusOne |= v == 4;
        const float f = a.range(7.f, 12.f);
        // The result is not needed, but the draw is: without it b would fall behind a and the next
        // integers would differ.
        b.range(7.f, 12.f);
        ASSERT_GE(f, 7.f);
        ASSERT_LE(f, 12.f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(a.range(3, 3), 3);
}

TEST(Transform, EulerRoundTripAndParenting) {
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 90.5f, 0), glm::vec3(0, 270, 45)}) {
        const glm::vec3 back = engine::eulerFromQuat(engine::quatFromEuler(e));
        // Different angle triples can describe one rotation, so the quaternions are compared and
        // not the angles. q and -q are the same rotation too, hence the absolute value of the dot
        // product.
        const glm::quat q1 = engine::quatFromEuler(e), q2 = engine::quatFromEuler(back);
        EXPECT_NEAR(std::fabs(glm::dot(q1, q2)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    engine::Runtime runtime;
    auto& parent = runtime.scene().createObject("p");
    auto& child = runtime.scene().createObject("c", &parent);
    parent.transform().setPosition({10, 0, 0});
    // A yaw of 90 degrees turns the parent's forward from +z to +x, so the child's local (0, 0, 1)
    // lands at x = 10 + 1 = 11 and z = 0.
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});  // one metre in front of the parent
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.f, 1e-5f);
    EXPECT_NEAR(p.z, 0.f, 1e-5f);
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 11.f, 1e-5f) << "re-parenting keeps the world position";
}

// World values are kept between reads: every change above a transform, made after its
// values were read, is seen at its next read and moves its change stamp.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    auto& root = scene.createObject("root");
    auto& mid = scene.createObject("mid", &root);
    auto& leaf = scene.createObject("leaf", &mid);
    auto& other = scene.createObject("other");
    leaf.transform().setLocalPosition({0, 0, 1});
    const auto expectSame = [](const glm::vec3& a, const glm::vec3& b, const char* what) {
        EXPECT_NEAR(glm::length(a - b), 0.f, 1e-5f) << what;
    };
    // The changes build on each other, so their order matters. The leaf goes from (5, 0, 1) to (6,
    // 0, 0) with the yaw, to (7, 0, 0) with the doubled scale, to (1, 0, 0) under other, where mid
    // keeps its local yaw, and to (0, 0, 1) when other turns back.
    const std::function<void()> changes[] = {
        [&] { root.transform().setPosition({5, 0, 0}); },
        [&] { mid.transform().setLocalEulerAngles({0, 90, 0}); },
        [&] { root.transform().setLocalScale({2, 2, 2}); },
        [&] { mid.setParent(&other, /*keepWorld=*/false); },
        [&] { other.transform().rotate({0, -90, 0}); },
    };
    for (const auto& change : changes) {
        (void)leaf.transform().position();  // read, and so kept
        (void)leaf.transform().rotation();
        // Taken after the reads and just before the change, so only a stamp made by the change can
        // be greater.
        const std::uint64_t seen = engine::Transform::clock();
        change();
        EXPECT_GT(leaf.transform().lastChange(), seen) << "a change above stamps the leaf";
        const engine::Transform* p = &mid.transform();
        // Worked out from the parent's matrix and the leaf's local position, so a stale world
        // value kept in the leaf cannot agree with it by accident.
        const glm::vec3 fresh = glm::vec3(p->localToWorld() * glm::vec4(leaf.transform().localPosition(), 1.f));
        expectSame(leaf.transform().position(), fresh, "position after a change above");
        expectSame(glm::vec3(leaf.transform().localToWorld()[3]), fresh, "matrix after a change above");
        expectSame(leaf.transform().inverseTransformPoint(fresh), glm::vec3(0.f), "inverse after a change above");
        // The leaf has no local rotation, so its world rotation must equal its parent's.
        EXPECT_NEAR(std::fabs(glm::dot(leaf.transform().rotation(), p->rotation())), 1.f, 1e-5f);
    }
    // The first two writes below put back the value already held; the third moves root, which left
    // the leaf's chain when mid went under other.
    const std::uint64_t settled = leaf.transform().lastChange();
    other.transform().setLocalPosition(other.transform().localPosition());
    mid.transform().setLocalScale(mid.transform().localScale());
    root.transform().setPosition({1, 2, 3});  // no longer above the leaf
    EXPECT_EQ(leaf.transform().lastChange(), settled)
        << "writing the value held, or a change elsewhere, leaves the leaf alone";
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    float v = 0.f, x = 0.f;
    for (int i = 0; i < 600; ++i) {
        // v carries the velocity from one call to the next and must be kept with x. The maximum
        // speed of 0 means no limit here, or x could not come within 0.001 of 10 in these ten
        // seconds.
        x = engine::smoothDamp(x, 10.f, v, 0.3f, 0.f, 1.f / 60.f);
        ASSERT_LE(x, 10.f);
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);
    // The loop's leftover velocity must not leak into the capped case.
    v = 0.f;
    x = 0.f;
    x = engine::smoothDamp(x, 1000.f, v, 1.f, 5.f, 0.1f);
    EXPECT_LE(v, 5.01f);
    float av = 0.f;
    // From 350 to 10 the short way is +20 degrees through 360, not -340, so the first step goes
    // up. The result is not wrapped back below 360 before the comparison.
    const float a = engine::smoothDampAngle(350.f, 10.f, av, 0.2f, 0.f, 0.05f);
    EXPECT_GT(a, 350.f) << "the angle form takes the short way round";
}

}  // namespace
