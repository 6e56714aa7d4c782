// Routines: waits on scaled and real time, frames, children; stopping; exceptions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitRealSeconds;
using engine::WaitSeconds;

namespace {

// An empty component is enough here, since startRoutine and stopRoutine come from
// engine::Component.
struct Owner : engine::Component {};

// Each test gets its own runtime, one active owner and an empty step log. The owner is created in
// the runtime's scene, so runtime must stay declared before it.
class RoutineTest : public ::testing::Test {
  protected:
    engine::Runtime runtime{{.seed = 1}};
    Owner& owner = runtime.scene().createObject("owner").addComponent<Owner>();
    std::vector<std::string> steps;

    // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient a hair below 9
    // still gives 9 frames and not 8.
    void runSeconds(float seconds, float dt = 0.1f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        runtime.run(frames, dt);
    }
};

// One entry in steps means the routine is still waiting, two that it has ended. The vector is held
// by reference across the wait and must outlive the routine; seconds and real are copied into the
// coroutine's frame.
Routine waitThenNote(std::vector<std::string>& steps, float seconds, bool real) {
    steps.push_back("begin");
    if (real)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    steps.push_back("end");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesWhenDue) {
    owner.startRoutine(waitThenNote(steps, 1.f, false));
    // No frame has run yet, so "begin" can only come from startRoutine itself.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    // Nine frames of 0.1 s leave the 1 s wait short; the two after them bring the time to 1.1 s.
    runSeconds(0.9f);
    EXPECT_EQ(steps.size(), 1u);
    runSeconds(0.2f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end"}));
}

// real picks the clock the wait counts on; expectDone says whether the wait ends while the time
// scale is zero.
struct ScaleCase {
    bool real;
    bool expectDone;
};
class TimeScaleZero : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleZero, ScaledWaitsHoldWhileRealWaitsGoOn) {
    runtime.time().setTimeScale(0.f);
    owner.startRoutine(waitThenNote(steps, 0.5f, GetParam().real));
    // Twenty frames add 2 s of real time, well past the 0.5 s wait, but no scaled time at all.
    runSeconds(2.f);
    EXPECT_EQ(steps.size() == 2, GetParam().expectDone);
    runtime.time().setTimeScale(1.f);
    runSeconds(1.f);
    EXPECT_EQ(steps.size(), 2u) << "a held scaled wait goes on once time runs again";
}
INSTANTIATE_TEST_SUITE_P(Waits, TimeScaleZero,
                         ::testing::Values(ScaleCase{false, false}, ScaleCase{true, true}));

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    int frames = 0;
    // The counter is passed as a parameter because parameters are kept in the coroutine's frame,
    // while captures stay in the lambda object and would tie the routine to its lifetime.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    owner.startRoutine(counter(frames));
    runtime.run(5, 0.01f);
    // One count comes from the start itself and one from each of the five frames: 1 + 5 = 6.
    EXPECT_EQ(frames, 6);
}

TEST_F(RoutineTest, NestedRoutineIsAwaited) {
    auto inner = [](std::vector<std::string>& s) -> Routine {
        s.push_back("inner-begin");
        co_await WaitSeconds{1.f};
        s.push_back("inner-end");
    };
    auto outer = [&](std::vector<std::string>& s) -> Routine {
        s.push_back("outer-begin");
        co_await inner(s);
        s.push_back("outer-end");
    };
    owner.startRoutine(outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // Thirteen frames pass the inner wait of 1 s; the outer routine has no wait of its own, so its
    // last note must follow the inner one.
    runSeconds(1.3f);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

// Awaiting a routine adds no frame: the waiter goes on in the frame the awaited one
// ends, whether it is its child or one started before or after it and awaited by handle.
TEST_F(RoutineTest, AnAwaitedRoutineHandsOnInTheFrameItEnds) {
    // Started before the first frame, frames(3) ends in frame 3.
    auto frames = [](int n) -> Routine {
        for (int i = 0; i < n; ++i) co_await NextFrame{};
    };
    // The awaited parameter is either a Routine, which becomes a child, or a RoutineHandle to one
    // already started. The name is taken by value so that it lasts across the wait.
    auto note = [&](std::string name, auto awaited) -> Routine {
        co_await std::move(awaited);
        steps.push_back(name + "@" + std::to_string(runtime.time().frameCount()));
    };
    owner.startRoutine(note("child", frames(3)));
    // Still empty when earlier() starts. That routine reads it by reference only after its first
    // NextFrame, when the handle has been filled in; without that wait it would await an empty
    // handle.
    engine::RoutineHandle later;
    auto earlier = [&]() -> Routine {  // waits for a routine started after it
        co_await NextFrame{};
        co_await later;
        steps.push_back("earlier-waiter@" + std::to_string(runtime.time().frameCount()));
    };
    owner.startRoutine(earlier());
    later = owner.startRoutine(frames(3));
    owner.startRoutine(note("later-waiter", later));
    runtime.run(5, 0.01f);
    // An extra frame in any handover would show as @4.
    EXPECT_EQ(steps, (std::vector<std::string>{"child@3", "earlier-waiter@3", "later-waiter@3"}));
}

// A wait of n seconds ends on the frame whose time completes it, also where the float
// frame time sums to a hair below the span (0.02f is 0.0199999996).
struct SpanCase {
    float dt;
    float seconds;
    // The frame on which the wait must end, for example 1 s / 0.02 s = 50.
    int frames;
};
class WaitSpan : public RoutineTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(WaitSpan, EndsOnTheFrameItsTimeIsReached) {
    const SpanCase c = GetParam();
    // The second round starts on a runtime that has already run, so its wait is measured from a
    // clock that is not at zero.
    for (bool real : {false, true}) {
        steps.clear();
        owner.startRoutine(waitThenNote(steps, c.seconds, real));
        runtime.run(c.frames - 1, c.dt);
        EXPECT_EQ(steps.size(), 1u) << (real ? "real" : "scaled") << ": not a frame early";
        runtime.run(1, c.dt);
        EXPECT_EQ(steps.size(), 2u) << (real ? "real" : "scaled") << ": on frame " << c.frames;
    }
}
INSTANTIATE_TEST_SUITE_P(FrameLengths, WaitSpan,
                         ::testing::Values(SpanCase{0.02f, 1.f, 50}, SpanCase{1.f / 60.f, 4.f, 240},
                                           SpanCase{1.f / 60.f, 1.5f, 90}, SpanCase{0.1f, 0.3f, 3}));

TEST_F(RoutineTest, StoppingARoutineStopsTheChildItAwaitsButNotARoutineItMerelyWaitsFor) {
    auto outer = [&](std::vector<std::string>& s) -> Routine {
        co_await waitThenNote(s, 1.f, true);
        s.push_back("outer-end");
    };
    const auto other = owner.startRoutine(waitThenNote(steps, 1.f, false));
    auto waiter = [&](engine::RoutineHandle h) -> Routine { co_await h; };
    const auto w = owner.startRoutine(waiter(other));
    const auto h = owner.startRoutine(outer(steps));
    // The four are other, the waiter, outer and the child that outer awaits. Stopping h takes
    // outer and its child, stopping w takes the waiter alone, which leaves other.
    EXPECT_EQ(runtime.scene().routines().runningCount(), 4u);
    owner.stopRoutine(h);
    owner.stopRoutine(w);
    EXPECT_EQ(runtime.scene().routines().runningCount(), 1u) << "only the routine awaited by handle runs on";
    runSeconds(2.f);
    // Both begins are from the start, one by other and one by outer's child; the single end
    // belongs to other.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin", "end"}));
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    auto a = owner.startRoutine(waitThenNote(steps, 1.f, false));
    owner.stopRoutine(a);
    EXPECT_FALSE(runtime.scene().routines().running(a));

    owner.startRoutine(waitThenNote(steps, 1.f, true));
    // Switching the owner off ends the routine for good: switching it on again does not resume it.
    owner.object().setActive(false);
    owner.object().setActive(true);
    runSeconds(2.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin"})) << "neither routine reached its end";

    owner.startRoutine(waitThenNote(steps, 1.f, false));
    owner.object().destroy();
    runSeconds(2.f);
    // The third entry is the last routine's "begin"; a fourth would mean it outlived its owner.
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(runtime.scene().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    owner.object().setActive(false);
    // The handle tests false and the body has not even reached its first note, unlike with an
    // active owner, where it runs to its first wait at once.
    EXPECT_FALSE(owner.startRoutine(waitThenNote(steps, 1.f, false)));
    EXPECT_TRUE(steps.empty());
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtThatPoint) {
    auto selfStop = [](Owner& o, std::vector<std::string>& s) -> Routine {
        co_await NextFrame{};
        o.object().setActive(false);
        s.push_back("after-deactivate");  // still runs: stopping abandons at the next wait
        // The routine is abandoned here, in the first frame; the four frames left do not resume
        // it.
        co_await NextFrame{};
        s.push_back("never");
    };
    owner.startRoutine(selfStop(owner, steps));
    runtime.run(5, 0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(RoutineTest, ExceptionIsLoggedWithOwnerAndStopsOnlyThatRoutine) {
    engine::log::Capture log;
    auto throwing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    owner.startRoutine(throwing());
    // It shares the owner with the throwing routine and is due after the throw, so its "end" shows
    // that the owner's other routines go on.
    owner.startRoutine(waitThenNote(steps, 0.5f, false));
    runSeconds(1.f);
    EXPECT_TRUE(log.contains("'owner'"));
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, ResumesInStartOrder) {
    auto noteAfter = [](std::vector<std::string>& s, std::string name) -> Routine {
        co_await WaitSeconds{0.5f};
        s.push_back(name);
    };
    // All three waits are equally long and fall due in the same frame, so only the start order can
    // decide the order of the notes.
    for (const char* n : {"first", "second", "third"}) owner.startRoutine(noteAfter(steps, n));
    runSeconds(1.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
