/*
 * Steps a guard patrol frame by frame on a bare scene and checks where it stands, which waypoint
 * it heads for and the running flag on its animator. Each test calls build() first, because the
 * guard and waypoint pointers are null until then, then starts the patrol and advances the runtime
 * in fixed frames. Tests that need another layout move a waypoint or replace the list between
 * build() and StartPatrol(). Log output is captured only where the number of reported lines
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "rooms_night/guard_door_patrol.h"

namespace {

constexpr float kDt = 1.f / 60;

class GuardTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    rooms::GuardDoorPatrol* guard = nullptr;
    engine::Animator* body = nullptr;
    engine::Object* a = nullptr;
    engine::Object* b = nullptr;

    engine::Object& point(const char* name, glm::vec3 at) {
        engine::Object& o = scene.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    // The animator sits on a child of the guard, so these tests also cover finding it below the
    // guard's own object. The guard gets no position and starts at the origin, 4 m from A.
    void build(bool withParameter = true) {
        scene.build([&] {
            engine::Object& g = scene.createObject("Guard");
            guard = &g.addComponent<rooms::GuardDoorPatrol>();
            engine::Object& model = scene.createObject("Guard Model", &g);
            body = &model.addComponent<engine::Animator>();
            if (withParameter) body->addParameter("IsRunning", engine::AnimatorParameterType::Bool);
            a = &point("A", {4, 0, 0});
            b = &point("B", {4, 0, 3});
            guard->waypoints = {a, nullptr, b};
        });
    }
    glm::vec3 at() const { return guard->transform().position(); }
};

// Example of use: the patrol runs the loop, skipping the empty slot, with the running flag on.
TEST_F(GuardTest, RunsTheLoopOfWaypointsSkippingEmptySlots) {
    build();
    EXPECT_FALSE(body->getBool("IsRunning"));
    guard->StartPatrol();
    EXPECT_TRUE(guard->IsPatrolling());
    EXPECT_TRUE(body->getBool("IsRunning"));
    std::vector<int> visits;  // 0 for A, 1 for B, in the order reached
    glm::vec3 last = at();
    for (int i = 0; i < 60 * 12; ++i) {
        runtime.run(1, kDt);
        const glm::vec3 now = at();
        // The speed limit is 2 m/s, so a 1/60 s frame may cover about 0.033 m; the small extra
        // absorbs float rounding.
        EXPECT_LE(glm::length(now - last), 2.f * kDt + 1e-4f);
        last = now;
        for (int w = 0; w < 2; ++w) {
            const glm::vec3 target = (w == 0 ? a : b)->transform().position();
            // An arrival counts only when it differs from the last one, so several frames within
            // reach of one waypoint add a single visit.
            if (glm::length(now - target) <= guard->waypointReachDistance + 1e-4f &&
                (visits.empty() || visits.back() != w))
                visits.push_back(w);
        }
    }
    // At 2 m/s the 4 m approach and three 3 m legs take about 6.5 s, so 12 s leaves ample room for
    // four visits.
    ASSERT_GE(visits.size(), 4u);
    for (std::size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], static_cast<int>(i % 2));
    const glm::vec3 f = guard->transform().forward();
    EXPECT_GT(std::fabs(f.z), 0.9f) << "faces along the A-B leg";
}

TEST_F(GuardTest, AWaypointFarAboveButCloseSideWaysIsReachedAndTheHeightNeverChanges) {
    build();
    a->transform().setPosition({0.05f, 3.f, 0});
    guard->StartPatrol();
    runtime.run(1, kDt);
    // Index 1 is the empty slot: reaching A only advances the index, and the skip to 2 comes in a
    // later frame.
    EXPECT_EQ(guard->CurrentWaypointIndex(), 1) << "reached by horizontal distance; moves on without moving";
    runtime.run(30, kDt);
    EXPECT_EQ(at().y, 0.f);
    EXPECT_EQ(guard->CurrentWaypointIndex(), 2) << "the empty slot is skipped";
}

TEST_F(GuardTest, ALongFrameNeverCarriesItPastItsWaypoint) {
    build();
    guard->StartPatrol();
    runtime.time().setMaximumDeltaTime(10.f);
    runtime.frame(5.f);  // 10 m of running for a 4 m leg
    EXPECT_NEAR(glm::length(at() - a->transform().position()), 0.f, 1e-4f);
}

TEST_F(GuardTest, StandingAtTheClosedDoorStopsItOnTheStandPointAtOnce) {
    build();
    engine::Object& stand = point("Stand", {1, 0, -1});
    stand.transform().setEulerAngles({0, 180, 0});
    guard->closedDoorStandPoint = &stand;
    guard->StartPatrol();
    runtime.run(20, kDt);
    guard->StandAtClosedDoor();
    EXPECT_EQ(at(), stand.transform().position());
    // A quaternion and its negation are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(guard->transform().rotation(), stand.transform().rotation())), 1.f, 1e-5f);
    EXPECT_FALSE(guard->IsPatrolling());
    EXPECT_FALSE(body->getBool("IsRunning"));
    runtime.run(20, kDt);
    EXPECT_EQ(at(), stand.transform().position());
}

TEST_F(GuardTest, WithoutWaypointsItDoesNotPatrolAndAMissingParameterIsReported) {
    engine::log::Capture log;
    build(false);
    EXPECT_TRUE(log.contains("Animator охранника не содержит Bool-параметр 'IsRunning'."));
    guard->waypoints.clear();
    guard->StartPatrol();
    EXPECT_FALSE(guard->IsPatrolling());
    // A list holding only empty slots is not an empty list, so the patrol starts and ends in its
    // first frame.
    guard->waypoints = {nullptr, nullptr};
    guard->StartPatrol();
    EXPECT_TRUE(guard->IsPatrolling());
    runtime.run(1, kDt);
    EXPECT_FALSE(guard->IsPatrolling()) << "a frame with no usable waypoint ends the patrol";
    EXPECT_EQ(at(), glm::vec3(0.f));
    EXPECT_EQ(log.lineCount(), 1) << log.text();
}

}  // namespace
