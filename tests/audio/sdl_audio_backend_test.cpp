#include "engine/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::AudioBackend;
using engine::AudioEvent;
using engine::AudioSource;
using engine::SdlAudioBackend;
namespace clips = engine::clips;

namespace {
// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

// Example of use: the app installs the SDL backend once at start-up; sources then play
// through it exactly as they do headless.
TEST(SdlAudioBackend, InstallsAndPlaysWithTheDeviceOrTheDummyDriver) {
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime));
    auto* sdl = dynamic_cast<SdlAudioBackend*>(&AudioBackend::of(runtime));
    ASSERT_NE(sdl, nullptr);
    EXPECT_FALSE(sdl->driver().empty());

    auto& click = runtime.scene().createObject("Button").addComponent<AudioSource>();
    click.clip = clips::uiClick;  // 60 ms
    click.play();
    EXPECT_EQ(sdl->events().back().kind, AudioEvent::Kind::Play);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (click.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        sleepMs(20);
        runtime.frame(0.02f);
    }
    EXPECT_FALSE(click.isPlaying());
    EXPECT_EQ(sdl->events().back().kind, AudioEvent::Kind::Finished);
}

TEST(SdlAudioBackend, FallsBackToTheDummyDriverWhenTheDefaultFails) {
    ScopedEnv bogus("SDL_AUDIODRIVER", "no_such_driver");
    engine::log::Capture capture;
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime));
    auto& sdl = dynamic_cast<SdlAudioBackend&>(AudioBackend::of(runtime));
    EXPECT_EQ(sdl.driver(), "dummy");
    EXPECT_TRUE(capture.contains("dummy driver"));
    // The environment the rest of the process sees is unchanged.
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "no_such_driver");

    // Only one SDL backend at a time: a second install says no and leaves the first.
    engine::Runtime other;
    EXPECT_FALSE(engine::installSdlAudio(other));
    EXPECT_STREQ(AudioBackend::of(other).name(), "headless");
}

// The window's way: the device opens at the second frame, after the first picture; a
// sound played before then plays through it once it is open. Destroyed unopened, the
// backend leaves SDL's audio free for the next one.
TEST(SdlAudioBackend, OpensItsDeviceAfterTheFirstFrameAndPlaysWhatCameBefore) {
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    {
        engine::Runtime unopened;
        ASSERT_TRUE(engine::installSdlAudio(unopened, engine::AudioStart::AfterFirstFrame));
    }
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime, engine::AudioStart::AfterFirstFrame));
    auto& sdl = dynamic_cast<SdlAudioBackend&>(AudioBackend::of(runtime));
    auto& click = runtime.scene().createObject("Button").addComponent<AudioSource>();
    click.clip = clips::uiClick;  // 60 ms
    click.play();
    runtime.frame(0.02f);
    EXPECT_TRUE(sdl.driver().empty()) << "open before the first frame was drawn";
    EXPECT_TRUE(click.isPlaying());
    runtime.frame(0.02f);
    EXPECT_EQ(sdl.driver(), "dummy");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (click.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        sleepMs(20);
        runtime.frame(0.02f);
    }
    EXPECT_FALSE(click.isPlaying());
    EXPECT_EQ(sdl.events().back().kind, AudioEvent::Kind::Finished);
}

TEST(SdlAudioBackend, PauseAndResumeKeepThePosition) {
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");  // real-time consumption, no device needed
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime));
    AudioBackend& audio = AudioBackend::of(runtime);
    auto& box = runtime.scene().createObject("MusicBox").addComponent<AudioSource>();
    box.clip = clips::musicBox;
    box.loop = true;
    // Made first: a looping clip asked for before it is made starts when it is (tested below).
    ASSERT_NE(engine::ClipLibrary::shared().find(box.clip), nullptr);
    box.play();
    sleepMs(150);
    runtime.frame(0.15f);
    EXPECT_GT(box.time(), 0.f);

    box.pause();
    runtime.frame(0.01f);
    const float held = box.time();
    sleepMs(150);
    runtime.frame(0.15f);
    EXPECT_FLOAT_EQ(box.time(), held);

    // The pause menu holds every source, one unpaused under it too. Held first: the other
    // way round the audio thread may mix a buffer between the two calls.
    audio.setPaused(true);
    box.unPause();
    sleepMs(150);
    runtime.frame(0.15f);
    EXPECT_FLOAT_EQ(box.time(), held);
    EXPECT_TRUE(box.isPlaying());

    audio.setPaused(false);
    audio.setMasterVolume(0.5f);
    sleepMs(150);
    runtime.frame(0.15f);
    EXPECT_GT(box.time(), held);
    box.object().setActive(false);
    EXPECT_FALSE(box.isPlaying());
    EXPECT_EQ(dynamic_cast<SdlAudioBackend&>(audio).mixer().activeVoices(), 0);
}

// A looping clip asked for before the background has made it is not waited for: the
// source plays, and its voice starts (paused if the source is) a few frames later.
TEST(SdlAudioBackend, ALoopNotMadeYetStartsOnceItIsWithoutHoldingUpTheFrame) {
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime));
    auto& sdl = dynamic_cast<SdlAudioBackend&>(AudioBackend::of(runtime));
    auto& ring = runtime.scene().createObject("Phone").addComponent<AudioSource>();
    ring.clip = clips::phoneRing;  // among the last loops the background makes
    ring.loop = true;
    const auto start = std::chrono::steady_clock::now();
    ring.play();
    ring.pause();
    const bool waited = engine::ClipLibrary::shared().ready(ring.clip) == nullptr && ring.voiceId() == 0;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20))
        << "play() waits for nothing";
    // However long the background takes to make the clip (a sanitizer build on a busy
    // machine: tens of seconds), the voice starts within a few frames of it being ready.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!engine::ClipLibrary::shared().ready(ring.clip) && std::chrono::steady_clock::now() < patience) {
        sleepMs(10);
        runtime.frame(0.01f);
    }
    ASSERT_NE(engine::ClipLibrary::shared().ready(ring.clip), nullptr) << "the background never made the clip";
    for (int i = 0; i < 3 && ring.voiceId() == 0; ++i) runtime.frame(0.01f);
    ASSERT_NE(ring.voiceId(), 0u) << (waited ? "the waiting loop never started" : "no voice");
    EXPECT_EQ(sdl.mixer().activeVoices(), 1);
    runtime.frame(0.01f);
    const float held = ring.time();
    sleepMs(100);
    runtime.frame(0.1f);
    EXPECT_FLOAT_EQ(ring.time(), held) << "started paused, as the source is";
    ring.unPause();
    sleepMs(100);
    runtime.frame(0.1f);
    EXPECT_GT(ring.time(), held);
}

TEST(SdlAudioBackend, VoicesFollowTheListenerEveryFrame) {
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    engine::Runtime runtime;
    ASSERT_TRUE(engine::installSdlAudio(runtime));
    auto& sdl = dynamic_cast<SdlAudioBackend&>(AudioBackend::of(runtime));
    auto& scene = runtime.scene();
    scene.createObject("Player").addComponent<engine::AudioListener>();  // at the origin, facing +Z
    auto& fire = scene.createObject("Stove").addComponent<AudioSource>();
    fire.clip = clips::stoveCrackle;
    fire.loop = true;
    fire.spatialBlend = 1.f;
    fire.pitch = 1.5f;
    fire.object().transform().setPosition({4.f, 0.f, 0.f});
    ASSERT_NE(engine::ClipLibrary::shared().find(fire.clip), nullptr);
    fire.play();
    runtime.frame(0.02f);
    auto p = sdl.mixer().params(fire.voiceId());
    EXPECT_GT(p.right, 0.8f);
    EXPECT_LT(p.left, 0.05f);
    EXPECT_FLOAT_EQ(p.pitch, 1.5f);

    fire.object().transform().setPosition({-40.f, 0.f, 0.f});  // beyond maxDistance, on the left
    runtime.frame(0.02f);
    p = sdl.mixer().params(fire.voiceId());
    EXPECT_FLOAT_EQ(p.left, 0.f);
    EXPECT_FLOAT_EQ(p.right, 0.f);
    fire.object().transform().setPosition({-2.f, 0.f, 0.f});
    runtime.frame(0.02f);
    p = sdl.mixer().params(fire.voiceId());
    EXPECT_GT(p.left, 0.9f);
    EXPECT_LT(p.right, 0.05f);
}

namespace {
// What the game saw of one source through a fixed run of frames: whether it played and
// where it stood, each frame, and the phrases a hero's chooser drew as it fell silent.
struct Heard {
    std::vector<bool> playing;
    std::vector<float> at;
    std::vector<int> drawn;
};

// 400 frames of 1/60 s: a phrase chooser (play another clip, drawn at random, once the
// last one ended), a pitch, a pause of the source and a pause menu over the sound.
// `device` is called after each frame with the mixer, to consume its output as a device
// would (or not at all); nullptr for the headless backend.
Heard runPhrases(std::shared_ptr<AudioBackend> backend, const std::function<void(engine::Mixer&)>& device) {
    engine::Runtime runtime({.seed = 11});
    AudioBackend::install(runtime, backend);
    auto& phrase = runtime.scene().createObject("Hero").addComponent<AudioSource>();
    phrase.pitch = 1.25f;
    const char* lines[] = {clips::knock, clips::lightSwitch, clips::doorCreak, clips::chime};
    Heard heard;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 120) phrase.pause();
        if (frame == 150) phrase.unPause();
        if (frame == 200) backend->setPaused(true);
        if (frame == 230) backend->setPaused(false);
        if (!phrase.isPlaying() && !phrase.isPaused()) {
            heard.drawn.push_back(runtime.scene().random().range(0, 4));
            phrase.clip = lines[heard.drawn.back()];
            phrase.play();
        }
        runtime.frame(1.f / 60.f);
        if (device) device(dynamic_cast<SdlAudioBackend&>(*backend).mixer());
        heard.playing.push_back(phrase.isPlaying());
        heard.at.push_back(phrase.time());
    }
    return heard;
}
}  // namespace

// The game's idea of a playing source follows its own clock, not the sound device's: the
// same frames played headless, through a device that has not consumed a sample yet (one
// opening late, a stalled one) and through one running well ahead give the same answers,
// so a replay recorded in a window draws the same random numbers when played headless.
TEST(SdlAudioBackend, WhetherASourcePlaysDoesNotDependOnTheDevice) {
    for (const char* c : {clips::knock, clips::lightSwitch, clips::doorCreak, clips::chime})
        ASSERT_NE(engine::ClipLibrary::shared().find(c), nullptr);
    const Heard headless = runPhrases(std::make_shared<engine::HeadlessAudioBackend>(), nullptr);
    const Heard stalled = runPhrases(SdlAudioBackend::openOffline(), [](engine::Mixer&) {});
    std::vector<float> stereo(2 * 2940);
    const Heard ahead = runPhrases(SdlAudioBackend::openOffline(),
                                   [&](engine::Mixer& m) { m.mix(stereo.data(), 2940); });  // 4 frames' worth
    ASSERT_GT(headless.drawn.size(), 4u) << "the run ends several phrases";
    for (const Heard* h : {&stalled, &ahead}) {
        EXPECT_EQ(h->drawn, headless.drawn);
        EXPECT_EQ(h->playing, headless.playing);
        EXPECT_EQ(h->at, headless.at);
    }
}
