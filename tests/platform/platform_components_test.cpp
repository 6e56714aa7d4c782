#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/frame_pacer.h"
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
    EXPECT_NEAR(pacer.waitAfterFrame(0.200), 0.020, 1e-9);  // far behind: a fresh schedule
    FramePacer uncapped(0);
    EXPECT_EQ(uncapped.waitAfterFrame(1.0), 0.0);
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
