// The guard's run inside a raided house: the waypoint loop, the basement and its one
// report, and the animator parameters.
#include "village_night/guard_house_patrol.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "tests/village_night/village_rig.h"

using village::GuardHousePatrol;
using village::MovementMode;
using village_test::VillageRig;

namespace {

// Scene for one guard: a Guard object with a child Body that carries the animator, three waypoints
// and a basement point. Tests call the patrol's methods and let time pass with rig.runSeconds. The
// two pointers refer to components in the rig's scene, so they are good only as long as the rig
// is.
struct House {
    VillageRig rig;
    GuardHousePatrol* patrol = nullptr;
    engine::Animator* animator = nullptr;

    // Waypoints along x at 0, 2 and 4 m (the middle slot can be left empty), the
    // basement at (0, -3, 4); the guard runs 2 m/s.
    explicit House(bool middleEmpty = false, const std::function<void(GuardHousePatrol&)>& tune = {}) {
        rig.build([&](engine::Scene&) {
            engine::Object& guard = rig.make("Guard");
            animator = &rig.make("Body", &guard).addComponent<engine::Animator>();
            animator->addParameter("IsRunning", engine::AnimatorParameterType::Bool);
            animator->addParameter("Sit", engine::AnimatorParameterType::Trigger);
            animator->addState("Idle", 0.f, true);
            animator->setDefaultState("Idle");
            auto& p = guard.addComponent<GuardHousePatrol>();
            for (int i = 0; i < 3; ++i) {
                engine::Object& w = rig.make("Waypoint" + std::to_string(i));
                w.transform().setPosition({2.f * i, 0, 0});
                w.transform().setEulerAngles({0, 30.f * i, 0});
                // The waypoint object is made even when its slot stays null, so the list keeps
                // three entries and just the middle one is empty.
                p.waypoints.push_back((middleEmpty && i == 1) ? nullptr : &w);
            }
            p.basementPoint = &rig.make("Basement");
            p.basementPoint->transform().setPosition({0, -3, 4});
            p.moveSpeed = 2.f;
            // Runs after the values above and still inside the build, so a test can replace them
            // before the scene runs.
            if (tune) tune(p);
            patrol = &p;
        });
    }
    glm::vec3 guard() { return rig.object("Guard").transform().position(); }
    bool running() { return animator->getBool("IsRunning"); }
};

TEST(GuardHousePatrol, StartPatrolSnapsToTheFirstPointAndLoopsThroughTheRest) {
    House h;
    EXPECT_EQ(h.patrol->guardActor.get(), &h.rig.object("Guard")) << "its own object by default";
    EXPECT_EQ(h.patrol->bodyAnimator.get(), h.animator) << "found among the children";
    // Moved away from the first waypoint, so the position checked below has to come from
    // StartPatrol.
    h.rig.object("Guard").transform().setPosition({9, 9, 9});
    h.patrol->StartPatrol();
    EXPECT_EQ(h.guard(), glm::vec3(0, 0, 0)) << "placed in the same call";
    // The index names the point being walked to, not the last one reached: after the snap to point
    // 0 it is already 1.
    EXPECT_EQ(h.patrol->WaypointIndex(), 1);
    EXPECT_TRUE(h.patrol->IsPatrolling());
    EXPECT_TRUE(h.running());
    h.rig.runSeconds(0.5);
    EXPECT_NEAR(h.guard().x, 1.f, 0.05f);
    h.rig.runSeconds(1.0);  // past the second point (reached at 1 s)
    EXPECT_EQ(h.patrol->WaypointIndex(), 2);
    h.rig.runSeconds(1.0);  // past the third (reached at 2 s)
    EXPECT_EQ(h.patrol->WaypointIndex(), 0) << "then round to the start";
    EXPECT_TRUE(h.patrol->IsPatrolling());
}

TEST(GuardHousePatrol, AnEmptySlotIsSkipped) {
    House h(/*middleEmpty=*/true);
    h.patrol->StartPatrol();
    EXPECT_EQ(h.patrol->WaypointIndex(), 2);
    // From 0 to 4 m takes 2 s at 2 m/s, so 2.1 s is just past the arrival; the way back ends at 4
    // s, within the 4.2 s total.
    h.rig.runSeconds(2.1);
    EXPECT_EQ(h.patrol->WaypointIndex(), 0);
    h.rig.runSeconds(2.1);
    EXPECT_EQ(h.patrol->WaypointIndex(), 2) << "the guard alternates between the first and the third";
}

TEST(GuardHousePatrol, TheBasementReportsOnceWithTheSitAndRunningCleared) {
    House h;
    h.patrol->StartPatrol();
    int reports = 0;
    h.patrol->GoToBasement([&] { ++reports; });
    EXPECT_TRUE(h.patrol->IsGoingToBasement());
    EXPECT_TRUE(h.running());
    h.rig.runSeconds(2.4);  // 5 m at 2 m/s: not there yet
    EXPECT_EQ(reports, 0);
    // 4.8 m are done after 2.4 s; the arrival falls at 2.5 s, inside these 0.3 s.
    h.rig.runSeconds(0.3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(h.guard(), glm::vec3(0, -3, 4));
    EXPECT_EQ(h.patrol->Mode(), MovementMode::Stopped);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.animator->triggerSet("Sit"));
    h.rig.runSeconds(1);
    EXPECT_EQ(reports, 1);

    h.patrol->GoToBasement([&] { ++reports; });  // already there
    EXPECT_EQ(reports, 1);
    h.rig.frames(1);
    EXPECT_EQ(reports, 2) << "completes on the next frame";
}

TEST(GuardHousePatrol, StoppingBeforeTheBasementDropsTheReport) {
    House h;
    int reports = 0;
    h.patrol->GoToBasement([&] { ++reports; });
    h.rig.runSeconds(0.5);
    h.patrol->StopMovement();
    h.rig.runSeconds(5);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(h.running());

    h.patrol->GoToBasement([&] { ++reports; });
    h.rig.object("Guard").setActive(false);  // disabling drops it too
    // Active again, so the 5 s that follow would expose a run that resumes or a callback that was
    // kept.
    h.rig.object("Guard").setActive(true);
    h.rig.runSeconds(5);
    EXPECT_EQ(reports, 0);
}

TEST(GuardHousePatrol, MissingPointsStopOrReportAtOnce) {
    House h(false, [](GuardHousePatrol& p) {
        p.waypoints.clear();
        p.basementPoint = nullptr;
    });
    h.patrol->StartPatrol();
    EXPECT_EQ(h.patrol->Mode(), MovementMode::Stopped);
    EXPECT_FALSE(h.running());
    int reports = 0;
    h.patrol->GoToBasement([&] { ++reports; });
    // No frame has run since the call: with no point to walk to, the callback fires inside
    // GoToBasement, unlike the case of a guard already standing at the point.
    EXPECT_EQ(reports, 1) << "the caller's continuation still runs";
}

TEST(GuardHousePatrol, WithoutTurningTheGuardSlidesButTakesEachPointsRotation) {
    House h(false, [](GuardHousePatrol& p) { p.rotationSpeed = 0.f; });
    h.patrol->StartPatrol();
    // Read after StartPatrol, so a rotation taken from the first point is already in it.
    const glm::quat start = h.rig.object("Guard").transform().rotation();
    h.rig.runSeconds(0.5);
    EXPECT_NEAR(glm::dot(h.rig.object("Guard").transform().rotation(), start), 1.f, 1e-5f);
    h.rig.runSeconds(0.6);  // at the second point
    const glm::quat at = h.rig.object("Guard").transform().rotation();
    const glm::quat expected = h.rig.object("Waypoint1").transform().rotation();
    // q and -q are the same rotation, hence the absolute value. The tolerance lets through about
    // half a degree, while a guard still facing as at the start would be 30 degrees off and give
    // cos 15° = 0.966.
    EXPECT_NEAR(std::abs(glm::dot(at, expected)), 1.f, 1e-5f);
}

TEST(GuardHousePatrol, StoppedTimeHoldsTheGuard) {
    House h;
    h.patrol->StartPatrol();
    h.rig.runtime.time().setTimeScale(0.f);
    // At normal speed these 3 s would carry the guard 6 m; the snap to the first point needs no
    // time and has already happened.
    h.rig.runSeconds(3);
    EXPECT_EQ(h.guard(), glm::vec3(0, 0, 0));
}

}  // namespace
