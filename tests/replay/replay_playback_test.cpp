// The recorder keeps the quiet frames after a frame, of its length, in that frame's
// entry; the player plays every frame back one by one: the same lengths, the input
// before the same frames, from the file as written and read again.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/ui/canvas.h"

namespace {

constexpr float kA = 1.f / 60.f, kB = 1.f / 30.f;

TEST(ReplayPlayback, QuietFramesShareAnEntryAndPlayBackFrameByFrame) {
    const std::vector<float> lengths = {kA, kA, kA, kA, kB, kB, kA, kA};
    const std::vector<bool> pressed = {false, false, true, false, false, false, true, false};
    engine::ReplayFile recording;
    {
        engine::Runtime runtime;
        engine::ReplayRecorder recorder(runtime, {});
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            if (pressed[i]) engine::Input::of(runtime).pressKey(engine::Key::Space);
            runtime.frame(lengths[i]);
        }
        recording = recorder.recording(std::nullopt);
    }
    EXPECT_EQ(recording.frameCount(), 8);
    ASSERT_EQ(recording.frames.size(), 4u) << "a quiet frame of the length before joins its entry";
    EXPECT_EQ(recording.frames[0].quietAfter, 1);
    EXPECT_EQ(recording.frames[2].seconds, kB);

    std::string error;
    const auto file = engine::readReplay(engine::writeReplay(recording), "night.replay", error);
    ASSERT_TRUE(file) << error;
    engine::Runtime runtime;
    int fed = 0;
    engine::Input::of(runtime).onFed = [&fed](const engine::InputFeed& f) {
        if (f.kind == engine::InputFeed::Kind::KeyDown && f.key == engine::Key::Space) ++fed;
    };
    engine::ReplayPlayer player(runtime, *file);
    EXPECT_EQ(player.frames(), 8);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ASSERT_FALSE(player.finished()) << "frame " << i;
        fed = 0;
        EXPECT_EQ(player.feed(), lengths[i]) << "frame " << i;
        EXPECT_EQ(fed, pressed[i] ? 1 : 0) << "frame " << i;
        runtime.frame(lengths[i]);
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.frame(), 8);
}

// A phone turned in a recorded run: its screen's safe-area insets change, and a playback
// lays out on the same insets at the same frame (they start at none, as the recording did).
TEST(ReplayPlayback, TheScreensInsetsChangeAtTheFrameTheyChangedAt) {
    const engine::SafeAreaInsets notch{.left = 47.f, .top = 0.f, .right = 0.f, .bottom = 21.f};
    engine::ReplayFile recording;
    {
        engine::Runtime runtime;
        engine::ReplayRecorder recorder(runtime, {});
        runtime.frame(kA);
        engine::setSafeAreaInsets(notch);
        runtime.frame(kA);
        runtime.frame(kA);
        recording = recorder.recording(std::nullopt);
    }
    std::string error;
    const auto file = engine::readReplay(engine::writeReplay(recording), "night.replay", error);
    ASSERT_TRUE(file) << error;
    engine::Runtime runtime;
    engine::ReplayPlayer player(runtime, *file);
    std::vector<engine::SafeAreaInsets> seen;
    while (!player.finished()) {
        runtime.frame(player.feed());
        seen.push_back(engine::safeAreaInsets());
    }
    engine::setSafeAreaInsets({});
    EXPECT_EQ(seen, (std::vector<engine::SafeAreaInsets>{{}, notch, notch}));
}

}  // namespace
