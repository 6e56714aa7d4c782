// Input state: keys pressed this frame and touch phases, as components see them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using engine::Key;
using engine::TouchPhase;

namespace {

// Input is queued and applied by the next frame. A tap puts press and release into the same frame,
// so getKeyDown reports it although getKey is already false.
TEST(Input, KeyPressedThisFrameLastsOneFrameEvenForAQuickTap) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.tapKey(Key::Space);
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getKey(Key::Space));
    runtime.frame(0.016f);
    EXPECT_FALSE(in.getKeyDown(Key::Space));
    in.pressKey(Key::W);
    runtime.frame(0.016f);
    // The second frame ends the pressed-this-frame state while the key stays held.
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_FALSE(in.getKeyDown(Key::W));
    EXPECT_EQ(in.axis("Vertical"), 1.f);
    // W gives 1, which outweighs 0.3 in size; once W is released the set value of -0.3 shows
    // through.
    in.setAxis("Vertical", -0.3f);
    EXPECT_EQ(in.axis("Vertical"), 1.f) << "the larger magnitude wins";
    in.releaseKey(Key::W);
    runtime.frame(0.016f);
    EXPECT_TRUE(in.getKeyUp(Key::W));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.3f);
}

// A touch changes phase at most once per frame, so a tap within one frame is spread over two,
// Began and then Ended, and is gone in the third.
TEST(Input, TouchPhasesAndDeltas) {
    engine::Runtime runtime;
    auto& in = engine::Input::of(runtime);
    in.touchDown(5, {10.f, 10.f});
    in.touchUp(5, {10.f, 10.f});  // a tap within one frame
    runtime.frame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began) << "the press is seen before the release";
    runtime.frame(0.016f);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    runtime.frame(0.016f);
    EXPECT_EQ(in.touchCount(), 0);

    in.touchDown(1, {0.f, 0.f});
    runtime.frame(0.016f);
    in.touchMove(1, {3.f, 4.f});
    // Both moves fall in one frame, so the delta covers them together: (6, 8) from (0, 0), not the
    // last step of (3, 4).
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

}  // namespace
