/*
 * Drives AudioSource components through a Runtime in fixed steps, then checks both the source's
 * own state and the events its backend recorded. A test typically adds a source to the scene,
 * tunes its fields, calls play and runs frames, since positions move only as frames run.
 * googletest builds a fresh fixture for each test, so frame counts and recorded events start anew.
 * The cases cover timing, looping, pausing, activation, bad input, the bound on the record and
 * destruction.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_catalog.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::AudioBackend;
using engine::AudioEvent;
using engine::AudioSource;
namespace clips = engine::clips;

namespace {
constexpr float kDt = 0.05f;

class AudioSourceTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    // Bound from runtime, so it must stay declared after it: members are initialised in
    // declaration order.
    AudioBackend& audio = AudioBackend::of(runtime);

    // Fields are set after the component is added, and nothing plays until the test calls play().
    AudioSource& addSource(const char* name, const char* clip, bool loop = false) {
        auto& source = runtime.scene().createObject(name).addComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        return source;
    }
};
}  // namespace

// Example of use: a scene builder sets the tuning, a component plays; the headless
// backend records what played on which object and when.
TEST_F(AudioSourceTest, HeadlessRunRecordsWhatPlayedWhen) {
    auto& door = addSource("Door", clips::doorSlam);
    runtime.run(3, kDt);
    // Three frames have run by now, so the event carries frame 3; two more frames put the one-shot
    // at 5.
    door.play();
    EXPECT_TRUE(door.isPlaying());
    runtime.run(2, kDt);
    door.playOneShot(clips::doorCreak, 0.5f);

    ASSERT_EQ(audio.events().size(), 2u);
    const AudioEvent& play = audio.events()[0];
    EXPECT_EQ(play.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(play.object, "Door");
    EXPECT_EQ(play.clip, clips::doorSlam);
    EXPECT_EQ(play.frame, 3);
    const AudioEvent& shot = audio.events()[1];
    EXPECT_EQ(shot.kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(shot.clip, clips::doorCreak);
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    EXPECT_EQ(shot.frame, 5);
    // The one-shot counts under its own clip, so doorSlam stays at 1 while the object Door has
    // both events.
    EXPECT_EQ(audio.timesPlayed(clips::doorSlam), 1);
    EXPECT_EQ(audio.eventsOf("Door").size(), 2u);
    EXPECT_EQ(&AudioBackend::get(), &audio);
}

TEST_F(AudioSourceTest, NonLoopingClipFinishesAtItsLengthScaledByPitch) {
    struct Case {
        float pitch;
        float expectedSeconds;
    };
    // The result is dereferenced unchecked, so growl must be a clip findClipInfo knows.
    const float length = engine::findClipInfo(clips::growl)->seconds;  // 1.8 s
    // Pitch divides the duration: 1.8 s at pitch 1, 0.9 s at 2 and 3.6 s at 0.5, or about 36, 18
    // and 72 frames of kDt.
    for (const Case c : {Case{1.f, length}, Case{2.f, length / 2.f}, Case{0.5f, length * 2.f}}) {
        // Drops the previous pass's events, so that back() below can only be from this pass.
        audio.clearEvents();
        auto& source = addSource("Beast", clips::growl);
        source.pitch = c.pitch;
        source.play();
        const int startFrame = static_cast<int>(runtime.time().frameCount());
        // Stops at the first frame on which the source is silent; the cap of 1000 frames (50 s)
        // ends the loop if it never falls silent.
        runtime.run(1000, kDt, [&] { return !source.isPlaying(); });
        const auto finished = audio.events().back();
        ASSERT_EQ(finished.kind, AudioEvent::Kind::Finished) << c.pitch;
        const float heard = (finished.frame - startFrame) * kDt;
        // The end is only noticed on a frame boundary, hence a tolerance of one step plus
        // rounding.
        EXPECT_NEAR(heard, c.expectedSeconds, kDt + 1e-4f) << c.pitch;
        EXPECT_FLOAT_EQ(source.time(), 0.f);
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndNeverFinishes) {
    auto& source = addSource("Clock", clips::heartbeat, true);  // 1 s
    source.play();
    // 25 frames of 0.1 s make 2.5 s, so the 1 s clip wraps twice and stands at 0.5 s.
    runtime.run(25, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    // The single event is the Play: wrapping round adds nothing to the record.
    EXPECT_TRUE(audio.eventsFor(clips::heartbeat).size() == 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDeactivationStops) {
    engine::Object* obj = nullptr;
    AudioSource* source = nullptr;
    // The fields are set inside the build callback, and playOnAwake takes effect by the time build
    // returns: the source is expected to play before any frame has run.
    runtime.scene().build([&] {
        obj = &runtime.scene().createObject("Radio");
        source = &obj->addComponent<AudioSource>();
        source->clip = clips::tvStatic;
        source->loop = true;
        source->playOnAwake = true;
    });
    EXPECT_TRUE(source->isPlaying());
    runtime.run(4, kDt);
    EXPECT_GT(source->time(), 0.f);

    obj->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivation is recorded as a Stop, which keeps a sound that was cut off distinct from one
    // that ended by itself (Finished).
    EXPECT_EQ(audio.events().back().kind, AudioEvent::Kind::Stop);
    obj->setActive(true);  // enabling again restarts a playOnAwake source from the top
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(audio.timesPlayed(clips::tvStatic), 2);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
    auto& source = addSource("Box", clips::musicBox, true);
    source.play();
    // Ten frames of 0.1 s bring the position to 1 s. The positions below rise to 1.6 s without
    // wrapping, so the clip has to be longer than that.
    runtime.run(10, 0.1f);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    runtime.run(10, 0.1f);
    EXPECT_NEAR(source.time(), 1.f, 1e-3f);
    source.unPause();
    runtime.run(5, 0.1f);
    EXPECT_NEAR(source.time(), 1.5f, 1e-3f);

    // The backend's global pause (pause menu, lost focus) holds every source.
    audio.setPaused(true);
    runtime.run(10, 0.1f);
    EXPECT_NEAR(source.time(), 1.5f, 1e-3f);
    // Unlike the source's own pause(), which makes isPlaying() false, the global pause leaves it
    // true while the position stands still.
    EXPECT_TRUE(source.isPlaying());
    audio.setPaused(false);
    runtime.run(1, 0.1f);
    EXPECT_NEAR(source.time(), 1.6f, 1e-3f);
}

TEST_F(AudioSourceTest, FocusAndPauseMenuHoldSoundIndependently) {
    auto& source = addSource("Rain", clips::rain, true);
    source.play();
    // The two holds are separate states. If regaining focus cleared a shared one, the five frames
    // below would move the position off 0.
    audio.setPaused(true);      // the pause menu opens
    audio.setFocusLost(true);   // then the window loses focus
    audio.setFocusLost(false);  // focus back, menu still open: still silent
    runtime.run(5, 0.1f);
    EXPECT_FLOAT_EQ(source.time(), 0.f);
    EXPECT_TRUE(audio.silencedByPause());
    audio.setPaused(false);
    runtime.run(5, 0.1f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);

    engine::log::Capture capture;
    // Out of range: the volume is clamped to 1 and the log names the value that was asked for.
    audio.setMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.f);
    EXPECT_TRUE(capture.contains("master volume 1.5"));
}

TEST_F(AudioSourceTest, PositionsFollowUnscaledTime) {
    auto& source = addSource("Drone", clips::ambientDrone, true);
    source.play();
    // At scale 0 scaled time stands still, so the full second reached below can only come from
    // unscaled time.
    runtime.time().setTimeScale(0.f);  // a paused game still hears its ambience
    runtime.run(10, 0.1f);
    EXPECT_NEAR(source.time(), 1.f, 1e-3f);
}

TEST_F(AudioSourceTest, BadDataIsLoggedAndSafe) {
    engine::log::Capture capture;
    auto& unknown = addSource("Ghost", "no_such_clip");
    unknown.play();
    EXPECT_FALSE(unknown.isPlaying());
    EXPECT_TRUE(capture.contains("no clip named 'no_such_clip'"));

    auto& loud = addSource("Loud", clips::scream);
    loud.volume = 4.f;
    loud.pitch = -1.f;
    // play() corrects the source's own fields, not just what is heard: volume 4 becomes 1 and
    // pitch -1 becomes 0.05, and the sound still starts.
    loud.play();
    EXPECT_TRUE(loud.isPlaying());
    EXPECT_FLOAT_EQ(loud.volume, 1.f);
    EXPECT_FLOAT_EQ(loud.pitch, 0.05f);
    EXPECT_TRUE(capture.contains("volume 4"));

    auto& hidden = addSource("Hidden", clips::scream);
    hidden.object().setActive(false);
    hidden.play();
    EXPECT_FALSE(hidden.isPlaying());
    // Loud and Hidden share a clip, so a count of 1 shows that play() on the inactive object
    // recorded nothing.
    EXPECT_EQ(audio.timesPlayed(clips::scream), 1);
}

// A window left running for hours records every sound it plays: the list keeps the
// newest, never more than its bound.
TEST_F(AudioSourceTest, TheRecordKeepsTheNewestEventsWithinItsBound) {
    auto& door = addSource("Door", clips::doorSlam);
    // More than three times the bound, so the list has to drop old events repeatedly. Each shot's
    // volume, i / shots, serves as its serial number.
    const int shots = 3 * static_cast<int>(AudioBackend::kKeptEvents) + 5;
    for (int i = 0; i < shots; ++i) door.playOneShot(clips::doorCreak, static_cast<float>(i) / shots);
    EXPECT_LE(audio.events().size(), AudioBackend::kKeptEvents);
    // Old events may be dropped in batches, so the size can fall below the bound, but not under
    // half of it.
    EXPECT_GE(audio.events().size(), AudioBackend::kKeptEvents / 2);
    EXPECT_FLOAT_EQ(audio.events().back().volume, static_cast<float>(shots - 1) / shots)
        << "the newest is kept";
    const std::size_t kept = audio.events().size();
    // The last serial is shots - 1, so an unbroken run of kept events starts at shots - kept. With
    // 305 shots and 80 kept, it runs from 225 to 304.
    EXPECT_FLOAT_EQ(audio.events().front().volume, static_cast<float>(shots - kept) / shots) << "in order";
}

TEST_F(AudioSourceTest, DestroyedSourceIsForgotten) {
    auto& source = addSource("Temp", clips::rain, true);
    source.play();
    // The clip loops and would never end by itself, so the Stop expected below has to come from
    // the destruction.
    source.object().destroy();
    runtime.run(3, kDt);  // must not touch the freed source
    EXPECT_EQ(audio.events().back().kind, AudioEvent::Kind::Stop);
}
