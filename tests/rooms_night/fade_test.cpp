/*
 * Checks the black transition between rooms by running it frame by frame and reading the cover's
 * alpha and whether it blocks input. The fixture stacks a black panel over a button, so a hit test
 * tells which of the two a touch reaches, and a small component plays the caller's part: sound,
 * fade out, hold, fade in. Steps are measured on unscaled time, since the fade must run while the
 * game clock is stopped. Further cases take away the cover, the sound or the fade itself and
 * expect the caller to go on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "rooms_night/room_transition_fade.h"

namespace {

using rooms::RoomTransitionFade;
constexpr float kDt = 1.f / 60;

// Runs the sequence every caller of the fade uses, recording when each step ended.
class Caller : public engine::Component {
  public:
    // Reads as empty once the fade is destroyed, which the sequence checks after its waits.
    engine::Ref<RoomTransitionFade> fade;
    // -1 stands for a step not reached, since a step can end at time 0.
    double blackAt = -1, clearAt = -1;
    engine::Routine sequence() {
        fade->PlayTransitionSound();
        co_await fade->FadeToBlack();
        // Recorded before the check, so a fade destroyed midway still shows that its caller was
        // resumed.
        blackAt = scene().time().unscaledTime();
        if (!fade) co_return;
        // Waits in real time, so the hold also ends at time scale 0; a zero hold is skipped
        // without any wait.
        if (fade->BlackScreenHoldTime() > 0) co_await engine::WaitRealSeconds{fade->BlackScreenHoldTime()};
        if (!fade) co_return;
        co_await fade->FadeFromBlack();
        clearAt = scene().time().unscaledTime();
    }
};

class FadeTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    // Taken from runtime, which must therefore be declared first.
    engine::Scene& scene = runtime.scene();
    RoomTransitionFade* fade = nullptr;
    engine::CanvasGroup* cover = nullptr;
    engine::Button* behind = nullptr;
    Caller* caller = nullptr;

    // A button under a full-screen black panel that carries the fade, its group and its sound.
    void build(bool withCover, std::function<void(RoomTransitionFade&)> tune = {}) {
        scene.build([&] {
            engine::Object& canvas = scene.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>().stretch();
            engine::Object& button = scene.createObject("Behind", &canvas);
            button.addComponent<engine::RectTransform>().stretch();
            button.addComponent<engine::Image>();
            behind = &button.addComponent<engine::Button>();
            // Created after the button under the same canvas, so it lies on top and takes the hit
            // whenever it blocks.
            engine::Object& black = scene.createObject("Black Screen", &canvas);
            black.addComponent<engine::RectTransform>().stretch();
            black.addComponent<engine::Image>().color = {0, 0, 0, 1};
            if (withCover) cover = &black.addComponent<engine::CanvasGroup>();
            auto& source = black.addComponent<engine::AudioSource>();
            // Starts as 3D sound, so that the switch to 2D on waking can be seen.
            source.spatialBlend = 1.f;
            fade = &black.addComponent<RoomTransitionFade>();
            fade->transitionSound = "door_creak";
            fade->soundVolume = 0.6f;
            // Tuning comes before the fade wakes, so out-of-range values are there for it to
            // correct.
            if (tune) tune(*fade);
            caller = &scene.createObject("Caller").addComponent<Caller>();
            caller->fade = fade;
        });
    }
    void frames(int n) { runtime.run(n, kDt); }
    bool coverHit() const {
        // Panel and button both fill the canvas, so this one point decides between them.
        return engine::EventSystem::of(const_cast<engine::Runtime&>(runtime)).hitTest({960, 540}) ==
               &fade->object();
    }
};

// Example of use: the whole caller's sequence, sound first, on real time.
TEST_F(FadeTest, CallerSequenceCoversHoldsAndUncoversInAboutSixTenthsOfASecond) {
    build(true);
    EXPECT_EQ(cover->alpha, 0.f);
    EXPECT_FALSE(cover->blocksRaycasts);
    EXPECT_FALSE(coverHit());
    EXPECT_EQ(fade->audioSource->spatialBlend, 0.f);  // set to 2D on waking
    frames(1);
    const double start = runtime.time().unscaledTime();
    caller->startRoutine(caller->sequence());
    // No frame has run yet: the routine goes on to its first wait inside startRoutine, so the
    // sound and the block are already there.
    auto shots = engine::AudioBackend::of(runtime).eventsFor("door_creak");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.6f);
    EXPECT_TRUE(cover->blocksRaycasts);
    frames(60);
    ASSERT_GT(caller->clearAt, 0);
    EXPECT_NEAR(caller->blackAt - start, 0.25, 2.5 * kDt);
    // 0.25 s to black, a 0.1 s hold and 0.25 s back; the margin is wider than for black alone, as
    // each wait may end a little late.
    EXPECT_NEAR(caller->clearAt - start, 0.6, 4.5 * kDt);
    EXPECT_EQ(cover->alpha, 0.f);
    EXPECT_FALSE(cover->blocksRaycasts);
    EXPECT_FALSE(cover->interactable);
}

struct TimingCase {
    float timeScale;
    float duration;
};
class FadeTimingTest : public FadeTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FadeTimingTest, FadeToBlackTakesItsDurationOfRealTimeWhateverTheTimeScale) {
    const TimingCase c = GetParam();
    build(true, [&](RoomTransitionFade& f) { f.fadeOutDuration = c.duration; });
    runtime.time().setTimeScale(c.timeScale);
    frames(1);
    struct Runner : engine::Component {
        std::vector<float> alphas;
        bool done = false;
        engine::Routine run(RoomTransitionFade& f, engine::CanvasGroup& g) {
            co_await f.FadeToBlack();
            done = true;
            (void)g;
        }
    };
    auto& runner = scene.createObject("Runner").addComponent<Runner>();
    runner.startRoutine(runner.run(*fade, *cover));
    const double start = runtime.time().unscaledTime();
    double endedAt = -1;
    int framesToBlack = -1, framesToEnd = -1;
    float previous = cover->alpha;
    // Stops when the caller resumes or after 2 s, twice the longest duration tested.
    for (int i = 1; i <= 120 && framesToEnd < 0; ++i) {
        frames(1);
        EXPECT_GE(cover->alpha, previous);  // never goes back
        previous = cover->alpha;
        if (framesToBlack < 0 && cover->alpha >= 1.f) framesToBlack = i;
        if (runner.done) {
            framesToEnd = i;
            endedAt = runtime.time().unscaledTime();
        }
        if (!runner.done) {
            EXPECT_TRUE(cover->blocksRaycasts);
        }
    }
    EXPECT_EQ(cover->alpha, 1.f);
    ASSERT_TRUE(runner.done);
    // With a duration of 0.25 s, 15 steps are needed and one is taken in the starting frame, so
    // black comes at i = 14 and (14 + 1) / 60 = 0.25.
    if (c.duration > 0.f) {
        // The first step counts the frame it starts in, so black comes a frame early at
        // most; the final set (and the caller) follow within two frames.
        EXPECT_NEAR((framesToBlack + 1) * kDt, c.duration, 1.01 * kDt);
        EXPECT_GE(framesToEnd, framesToBlack + 1);
        EXPECT_NEAR(endedAt - start, c.duration, 2.01 * kDt);
    } else {
        EXPECT_LE(framesToEnd, 1);
    }
    // Both cases with a moving clock reach about 0.25 s of game time, well over 0.1; the others
    // stay at 0.
    EXPECT_EQ(runtime.time().time() > 0.1, c.timeScale > 0);  // the game clock stood still at scale 0
}
INSTANTIATE_TEST_SUITE_P(Durations, FadeTimingTest,
                         ::testing::Values(TimingCase{0.f, 0.25f}, TimingCase{1.f, 0.25f},
                                           TimingCase{0.f, 1.f}, TimingCase{0.5f, 0.5f},
                                           TimingCase{0.f, 0.f}));

TEST_F(FadeTest, FadeFromHalfBlackRunsTheWholeDurationAndBlocksInputUntilItEnds) {
    build(true, [](RoomTransitionFade& f) { f.fadeInDuration = 0.5f; });
    frames(1);
    fade->SetImmediate(0.5f);
    EXPECT_TRUE(coverHit());
    struct Runner : engine::Component {
        bool done = false;
        engine::Routine run(RoomTransitionFade& f) {
            co_await f.FadeFromBlack();
            done = true;
        }
    };
    auto& runner = scene.createObject("Runner").addComponent<Runner>();
    runner.startRoutine(runner.run(*fade));
    frames(14);  // 15 steps counted (the first one in the starting frame): 0.25 s, smooth step 0.5
    // Half of the start value is left: 0.5 * (1 - 0.5) = 0.25.
    EXPECT_NEAR(cover->alpha, 0.25f, 0.01f);
    // 29 frames plus the starting one make 30 steps, the whole 0.5 s, but the block is lifted only
    // by the final set that follows.
    frames(15);
    EXPECT_LT(cover->alpha, 0.002f);
    EXPECT_TRUE(coverHit()) << "still blocking while the fade runs";
    frames(3);
    EXPECT_TRUE(runner.done);
    EXPECT_FALSE(coverHit());
    EXPECT_EQ(engine::EventSystem::of(runtime).hitTest({960, 540}), &behind->object());
}

// shown is the alpha after clamping to 0..1; blocks tells whether that is above 0.001.
struct ImmediateCase {
    float alpha;
    float shown;
    bool blocks;
};
class ImmediateTest : public FadeTest, public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateTest, SetImmediateClampsAndBlocksAboveOneThousandth) {
    const ImmediateCase c = GetParam();
    build(true);
    // Set first, so that the check below proves SetImmediate cleared it.
    cover->interactable = true;
    fade->SetImmediate(c.alpha);
    EXPECT_FLOAT_EQ(cover->alpha, c.shown);
    EXPECT_EQ(cover->blocksRaycasts, c.blocks);
    EXPECT_FALSE(cover->interactable);
}
// 0.0005 and 0.0011 lie on either side of the 0.001 limit.
INSTANTIATE_TEST_SUITE_P(Alphas, ImmediateTest,
                         ::testing::Values(ImmediateCase{1.7f, 1.f, true},
                                           ImmediateCase{0.0005f, 0.0005f, false},
                                           ImmediateCase{0.0011f, 0.0011f, true},
                                           ImmediateCase{-3.f, 0.f, false}, ImmediateCase{0.5f, 0.5f, true}));

TEST_F(FadeTest, WithoutACoverOrSoundEverythingEndsAtOnceAndNothingPlays) {
    build(false, [](RoomTransitionFade& f) { f.transitionSound.clear(); });
    fade->SetImmediate(1.f);  // does nothing
    caller->startRoutine(caller->sequence());
    frames(1);
    EXPECT_GE(caller->blackAt, 0);
    // With the one before, 9 frames or 0.15 s, past the hold of 6 frames.
    frames(8);  // only the 0.1 s hold waits
    EXPECT_GE(caller->clearAt, 0);
    EXPECT_TRUE(engine::AudioBackend::of(runtime).eventsFor("door_creak").empty());
}

TEST_F(FadeTest, OutOfRangeTuningIsClampedWithOneLineEach) {
    engine::log::Capture log;
    build(true, [](RoomTransitionFade& f) {
        f.fadeOutDuration = -1.f;
        f.fadeInDuration = -0.5f;
        // Within range, so it is kept and adds no line to the three.
        f.blackScreenHoldTime = 0.2f;
        f.soundVolume = 3.f;
    });
    EXPECT_EQ(fade->fadeOutDuration, 0.f);
    EXPECT_EQ(fade->fadeInDuration, 0.f);
    EXPECT_EQ(fade->BlackScreenHoldTime(), 0.2f);
    EXPECT_EQ(fade->soundVolume, 1.f);
    EXPECT_EQ(log.lineCount(), 3);
    EXPECT_TRUE(log.contains("soundVolume"));
}

TEST_F(FadeTest, AFadeWhoseComponentIsDestroyedMidwayEndsAndLetsItsCallerGoOn) {
    build(true, [](RoomTransitionFade& f) { f.fadeOutDuration = 1.f; });
    caller->startRoutine(caller->sequence());
    // Five of about 60 frames, so the fade is cut off well before black.
    frames(5);
    fade->object().destroy();
    frames(3);
    EXPECT_GT(caller->blackAt, 0);  // as without a cover: the caller is not left waiting
    // The empty reference makes the sequence return without a hold or a fade in.
    EXPECT_FALSE(caller->fade);
}

}  // namespace
