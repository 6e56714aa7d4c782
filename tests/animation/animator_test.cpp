// The animator: typed parameters, refusals, transitions, events.
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

using engine::Animator;
using Type = engine::AnimatorParameterType;

namespace {

// A door with three states that the tests share. Open and Closed follow the Close parameter in
// both directions, and Slam leads to Slammed from wherever the door is. The animator belongs to an
// object in the runtime's scene, so the runtime has to be declared first.
class AnimatorTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    Animator& door = runtime.scene().createObject("door").addComponent<Animator>();
    void SetUp() override {
        door.addParameter("Close", Type::Bool);
        door.addParameter("Slam", Type::Trigger);
        door.addParameter("Speed", Type::Float);
        door.addState("Open", 0.f);
        door.addState("Closed", 0.f);
        door.addState("Slammed", 0.5f);
        door.addTransition({.from = "Open", .to = "Closed", .conditions = {{"Close"}}});
        door.addTransition({.from = "Closed",
                            .to = "Open",
                            .conditions = {{"Close", engine::AnimatorCondition::Mode::IfNot}}});
        // An empty from matches whatever state is current, so Slam works from Open and from
        // Closed.
        door.addTransition({.from = "", .to = "Slammed", .conditions = {{"Slam"}}});
        // With no conditions, exit time alone drives this one: 1 means the end of the 0.5 s state.
        door.addTransition({.from = "Slammed", .to = "Closed", .conditions = {}, .exitTime = 1.f});
        door.play("Open");
    }
};

TEST_F(AnimatorTest, ParametersByNameAndHashDriveTransitions) {
    EXPECT_TRUE(door.setBool(Animator::stringToHash("Close"), true));
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Closed"));
    door.setBool("Close", false);
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Open"));
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
    door.setTrigger("Slam");
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Slammed"));
    EXPECT_FALSE(door.triggerSet("Slam"));
    // 30 frames of 0.02 s make 0.6 s, longer than the 0.5 s state. A trigger left set would enter
    // Slammed again, which the count of 1 rules out.
    runtime.run(30, 0.02f);
    // Slammed plays once, returns to Closed by exit time, and Closed opens again while Close is false.
    EXPECT_EQ(door.timesEntered("Slammed"), 1);
    EXPECT_EQ(door.timesEntered("Closed"), 1);
    EXPECT_TRUE(door.isInState("Open"));
}

struct Refusal {
    const char* name;
    // Selects the setter in the test's switch; 3 falls to the default branch.
    int which;  // 0 bool, 1 trigger, 2 float, 3 int
};
class AnimatorRefusal : public AnimatorTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AnimatorRefusal, MissingOrMistypedParameterIsRefusedAndReportedOnce) {
    engine::log::Capture log;
    auto write = [&] {
        switch (GetParam().which) {
            case 0:
                return door.setBool(GetParam().name, true);
            case 1:
                return door.setTrigger(GetParam().name);
            case 2:
                return door.setFloat(GetParam().name, 1.f);
            default:
                return door.setInteger(GetParam().name, 1);
        }
    };
    EXPECT_FALSE(write());
    EXPECT_FALSE(write());
    // Two refused writes leave one line in the log, so a write repeated every frame does not flood
    // it.
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains(GetParam().name));
    EXPECT_FALSE(door.getBool("Close")) << "a refused write changes nothing";
}
// One name that does not exist, then existing names written with the wrong type. Speed written as
// an int shows that a Float parameter takes no integer either.
INSTANTIATE_TEST_SUITE_P(Writes, AnimatorRefusal,
                         ::testing::Values(Refusal{"Missing", 0}, Refusal{"Speed", 0}, Refusal{"Close", 1},
                                           Refusal{"Close", 2}, Refusal{"Speed", 3}));

TEST_F(AnimatorTest, EventsFireWhenPlaybackPassesThemAndSpeedScales) {
    int hits = 0;
    // The event's time is a fraction of the state: 0.5 of 0.5 s is 0.25 s of playback, which takes
    // 0.5 s of frames at half speed.
    door.addEvent("Slammed", 0.5f, [&] { ++hits; });
    door.speed = 0.5f;
    door.play("Slammed");
    runtime.run(12, 0.02f);  // 0.24 s at half speed: 0.12 s of the 0.5 s state
    EXPECT_EQ(hits, 0);
    runtime.run(14, 0.02f);  // 0.26 s of playback in all: past the middle of the state
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(door.hasParameter("Close", Type::Bool));
    EXPECT_FALSE(door.hasParameter("Close", Type::Trigger));
}

TEST_F(AnimatorTest, AnIdleAnimatorStillFollowsLaterWritesAndRebinds) {
    runtime.run(20, 0.02f);  // nothing to do: the door stays open
    EXPECT_TRUE(door.isInState("Open"));
    door.setBool("Close", true);
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Closed"));
    runtime.run(20, 0.02f);
    door.setTrigger("Slam");
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Slammed"));
    // Close was set to true above. Had rebind() kept it, the door would stay in Closed after the
    // play() below.
    door.rebind();  // parameters back to their defaults: Close false, so the door opens again
    door.play("Closed");
    runtime.frame(0.02f);
    EXPECT_TRUE(door.isInState("Open"));
}

TEST_F(AnimatorTest, SetUpAddedAfterTheAnimatorRanIsUsedAtOnce) {
    runtime.frame(0.02f);  // running with the first set-up
    // A default state named before it exists, then the state, a parameter and a transition.
    Animator* made = nullptr;
    // The default state is named in the same build call that creates the animator, before any
    // frame can run it. The name is kept although no such state has been added yet.
    runtime.scene().build([&] {
        made = &runtime.scene().createObject("lamp").addComponent<Animator>();
        made->setDefaultState("Off");
    });
    Animator& lamp = *made;
    runtime.frame(0.02f);
    EXPECT_EQ(lamp.currentState(), "Off");
    lamp.addParameter("Light", Type::Bool);
    // The transition names On before that state is added, so names must not have to exist when a
    // transition is added.
    lamp.addTransition({.from = "Off", .to = "On", .conditions = {{"Light"}}});
    lamp.addState("Off", 0.f);
    lamp.addState("On", 1.f);
    int lit = 0;
    lamp.addEvent("On", 0.5f, [&] { ++lit; });
    lamp.setBool("Light", true);
    runtime.frame(0.02f);
    EXPECT_TRUE(lamp.isInState("On"));
    // 60 frames of 0.02 s make 1.2 s, past the end of the 1 s state. If On looped, its time would
    // have wrapped to about 0.2 instead of resting at 1.
    runtime.run(60, 0.02f);
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(lamp.normalizedTime(), 1.f) << "a state that does not loop stops at its end";
}

}  // namespace
