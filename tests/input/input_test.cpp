// Input state: keys pressed this frame and touch phases, as components see them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"

using engine::Key;
using engine::TouchPhase;

namespace {

// Feeds key, axis and touch events into a runtime's Input by hand and steps frames to see what a
// component would read. Events are fed between calls to runtime.frame, and a frame turns what was
// fed since the last one into key flags and touch phases, with one phase per finger at a time.
// Each test builds its own Runtime, so held keys and live touches don't carry over.
TEST(Input, KeyPressedThisFrameLastsOneFrameEvenForAQuickTap) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.tapKey(Key::Space);
    // Press and release both land before this frame, so it reports the key as gone down though it
    // is no longer held.
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getKey(Key::Space));
    runtime.frame(0.016f);
    EXPECT_FALSE(in.getKeyDown(Key::Space));
    in.pressKey(Key::W);
    runtime.frame(0.016f);
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_FALSE(in.getKeyDown(Key::W));
    EXPECT_EQ(in.axis("Vertical"), 1.f);
    // W alone gives Vertical +1. The stick's -0.3 is smaller in size, so 1 stays until W is
    // released, and then -0.3 shows through.
    in.setAxis("Vertical", -0.3f);
    EXPECT_EQ(in.axis("Vertical"), 1.f) << "the larger magnitude wins";
    in.releaseKey(Key::W);
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKeyUp(Key::W));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.3f);
}

TEST(Input, TouchPhasesAndDeltas) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.touchDown(5, {10.f, 10.f});
    in.touchUp(5, {10.f, 10.f});  // a tap within one frame
    runtime.frame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began) << "the press is seen before the release";
    // The release fed with the press waited for this frame, so the tap reads Began, Ended, then
    // gone.
    runtime.frame(0.016f);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchCount(), 0);

    in.touchDown(1, {0.f, 0.f});
    runtime.frame(0.016f);
    in.touchMove(1, {3.f, 4.f});
    // The delta covers the whole frame, not the last event: (0, 0) to (6, 8) gives (6, 8), where
    // the last step alone would give (3, 4).
    in.touchMove(1, {6.f, 8.f});
    runtime.frame(0.016f);
    const engine::Touch* t = in.touchById(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, glm::vec2(6.f, 8.f));
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Stationary);
    in.cancelAllTouches();
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Canceled);
}

TEST(Input, CancellingEndsEveryTouchAndDropsTheOnesThatHadNotBegun) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.touchDown(1, {5.f, 5.f});
    runtime.frame(0.016f);
    in.touchMove(1, {9.f, 5.f});
    in.touchDown(2, {50.f, 5.f});  // fed after the last frame: never seen
    // Finger 1 has been seen by a frame, so it must still report Canceled; finger 2 has not, so it
    // vanishes without a phase.
    in.cancelAllTouches();
    in.touchMove(2, {60.f, 5.f});  // a lost finger's later events change nothing
    runtime.frame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Canceled);
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchCount(), 0) << "nothing stays held";
}

TEST(Input, AFingerDownAgainInTheFrameItLiftedBeginsNextFrame) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.touchDown(0, {1.f, 1.f});
    runtime.frame(0.016f);
    in.touchUp(0, {1.f, 1.f});
    // Reusing id 0 must not overwrite the first touch's end: the frames read Ended, Began, Ended,
    // and the position (7, 7) shows that Began is the second touch's.
    in.touchDown(0, {7.f, 7.f});
    in.touchUp(0, {7.f, 7.f});  // a double click inside one frame
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchById(0)->phase, TouchPhase::Ended);
    runtime.frame(0.016f);
    ASSERT_NE(in.touchById(0), nullptr);
    EXPECT_EQ(in.touchById(0)->phase, TouchPhase::Began);
    EXPECT_EQ(in.touchById(0)->position, glm::vec2(7.f, 7.f));
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchById(0)->phase, TouchPhase::Ended);
}

TEST(Input, TheLastDeviceUsedIsTheLastThatWentDown) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    using engine::InputDevice;
    EXPECT_EQ(in.lastDevice(), InputDevice::Touch) << "on-screen controls from the start";
    const struct {
        const char* name;
        std::function<void()> feed;
        InputDevice expected;
    } rows[] = {
        {"a key", [&] { in.pressKey(Key::W); }, InputDevice::KeysAndPads},
        {"releasing it changes nothing", [&] { in.releaseKey(Key::W); }, InputDevice::KeysAndPads},
        {"a finger",
         [&] {
             in.touchDown(3, {1.f, 1.f});
         },
         InputDevice::Touch},
        {"a stick at rest", [&] { in.setAxis("Horizontal", 0.3f); }, InputDevice::Touch},
        {"a stick pushed", [&] { in.setAxis("Horizontal", -0.8f); }, InputDevice::KeysAndPads},
        {"the mouse's press, then a key: the last wins",
         [&] {
             in.touchDown(0, {1.f, 1.f});
             in.tapKey(Key::F);
         },
         InputDevice::KeysAndPads},
    };
    // The rows share one Input and run in order, so a result can rest on the row before: the stick
    // at 0.3 leaves Touch from the finger, while -0.8 is far enough from rest to switch.
    for (const auto& r : rows) {
        r.feed();
        runtime.frame(0.016f);
        EXPECT_EQ(in.lastDevice(), r.expected) << r.name;
    }
}

}  // namespace
