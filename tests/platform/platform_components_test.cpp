#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/key_shortcut.h"
#include "engine/platform/window_events.h"
#include "engine/render/state_pose.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

TEST(KeyShortcut, ClicksItsButtonOnlyWhenTheButtonWouldTakeATap) {
    Runtime runtime;
    int clicks = 0;
    Button* button = nullptr;
    runtime.registerScene(0, "test", [&](Scene& s) {
        Object& o = s.createObject("DoorButton");
        button = &o.addComponent<Button>();
        button->onClick.add([&] { ++clicks; });
        addKeyShortcut(o, Key::Q);
    });
    runtime.loadSceneNow(0);
    Input& in = Input::of(runtime);
    in.tapKey(Key::Q);
    runtime.frame(0.02f);
    EXPECT_EQ(clicks, 1);
    runtime.frame(0.02f);  // held keys do not repeat
    in.tapKey(Key::W);
    runtime.frame(0.02f);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    in.tapKey(Key::Q);
    runtime.frame(0.02f);
    EXPECT_EQ(clicks, 1);
}

TEST(WindowEvents, FocusLossPausesUnlessAPauseMenuListens) {
    Runtime runtime;
    WindowEvents& w = WindowEvents::of(runtime);
    runtime.time().setTimeScale(0.5f);
    w.focusLost(runtime);
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    w.focusLost(runtime);  // repeated events change nothing
    w.focusGained(runtime);
    EXPECT_EQ(runtime.time().timeScale(), 0.5f);

    // A pause menu that takes the pause: the scale is its business, focus or not.
    int pauses = 0, notices = 0;
    w.pauseGame = [&] { return ++pauses, true; };
    w.onFocusLost.add([&] { ++notices; });
    w.focusLost(runtime);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(runtime.time().timeScale(), 0.5f);
    w.focusGained(runtime);

    // One that declines (no menu in this scene) leaves the default pause in place.
    w.pauseGame = [] { return false; };
    w.focusLost(runtime);
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    EXPECT_EQ(notices, 2);
}

TEST(FramePacer, KeepsASteadyScheduleAndForgivesALateFrame) {
    FramePacer pacer(50);  // 20 ms
    EXPECT_NEAR(pacer.waitAfterFrame(0.000), 0.020, 1e-9);
    EXPECT_NEAR(pacer.waitAfterFrame(0.025), 0.015, 1e-9);  // next slot is 40 ms
    EXPECT_EQ(pacer.waitAfterFrame(0.200), 0.0);            // late: the next frame at once
    EXPECT_NEAR(pacer.waitAfterFrame(0.205), 0.015, 1e-9);  // a fresh schedule from 200 ms
    FramePacer uncapped(0);
    EXPECT_EQ(uncapped.waitAfterFrame(1.0), 0.0);
}

// Frames of a fixed cost under a 60 fps cap, with each wait slept exactly: the rate is
// the cap when the work fits in a frame and the work's own rate when it does not, never
// a fraction of the cap.
TEST(FramePacer, NeverHalvesTheRateOfAGameThatCannotHoldTheCap) {
    struct Case {
        double workMs, fps;
    };
    for (const Case c : {Case{5.0, 60.0}, Case{16.0, 60.0}, Case{17.0, 1000.0 / 17.0},
                         Case{23.0, 1000.0 / 23.0}, Case{40.0, 25.0}}) {
        FramePacer pacer(60);
        double now = 0.0;
        double secondStart = 0.0;
        const int frames = 240;
        for (int i = 0; i < frames; ++i) {
            if (i == 60) secondStart = now;
            now += c.workMs / 1000.0;
            now += pacer.waitAfterFrame(now);
        }
        EXPECT_NEAR((frames - 60) / (now - secondStart), c.fps, 0.5) << c.workMs << " ms of work";
    }
}

TEST(FrameTimes, SummarisesTheFramesAfterTheFirstSecond) {
    FrameTimes times;
    EXPECT_NE(times.summary().find("nothing to count"), std::string::npos);
    double t = 0.0;
    for (int i = 0; i < 10; ++i) times.add(0.5, t += 0.5);  // start-up: only the first second is left out
    EXPECT_EQ(times.count(), 9u);
    FrameTimes run;
    for (int i = 0; i < 20; ++i) run.add(0.2, 0.2 * i);  // the first five within the first second
    for (int i = 0; i < 95; ++i) run.add(0.010, 5.0);
    for (int i = 0; i < 5; ++i) run.add(0.050, 6.0);
    // 115 counted: 95 of 10 ms, 5 of 50 ms, 15 of 200 ms.
    EXPECT_EQ(run.count(), 115u);
    EXPECT_DOUBLE_EQ(run.median(), 0.010);
    EXPECT_DOUBLE_EQ(run.percentile(95.0), 0.2);
    EXPECT_DOUBLE_EQ(run.percentile(80.0), 0.010);
    run.add(-1.0, 7.0);  // a clock stepping back is not a frame
    EXPECT_EQ(run.count(), 115u);
    EXPECT_NE(run.summary().find("median 10.00 ms (100.0 fps)"), std::string::npos) << run.summary();
    EXPECT_EQ(run.slowerThan(0.010), 20u);
    EXPECT_EQ(run.slowerThan(0.2), 0u);
    EXPECT_NE(run.summary().find(", 20 slower than 60 fps"), std::string::npos) << run.summary();
}

TEST(StatePose, EasesTowardsTheStatesPose) {
    Runtime runtime;
    Object* door = nullptr;
    Animator* animator = nullptr;
    runtime.registerScene(0, "test", [&](Scene& s) {
        door = &s.createObject("Door");
        animator = &door->addComponent<Animator>();
        animator->addState("Open", 0.f);
        animator->addState("Close", 1.f);
        animator->setDefaultState("Open");
        auto& pose = door->addComponent<StatePose>();
        pose.poses.push_back(
            {.state = "Close", .localPosition = {0.f, 0.f, 0.f}, .localEuler = {0.f, 90.f, 0.f}});
    });
    runtime.loadSceneNow(0);
    runtime.frame(0.1f);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 0.f, 1e-3f);
    animator->play("Close");
    for (int i = 0; i < 5; ++i) runtime.frame(0.1f);
    const float half = door->transform().localEulerAngles().y;
    EXPECT_GT(half, 20.f);
    EXPECT_LT(half, 70.f);
    for (int i = 0; i < 10; ++i) runtime.frame(0.1f);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 90.f, 0.5f);
    EXPECT_FLOAT_EQ(poseBlend(0.5f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(poseBlend(0.5f, 0.25f), 1.f);
}

}  // namespace
}  // namespace engine
