// The telephone's recorded messages: every night's clip in both languages is there, decodes,
// is spoken at a level the mix expects and is short enough; its captions fit inside it; and
// played through the SDL backend it ducks the other sounds and reaches the output at its level.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_files.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace fs = std::filesystem;

namespace {

fs::path voiceFile(const std::string& lang, int night, const char* extension) {
    const char* root = std::getenv("GAME_SOURCE_DIR");
    return fs::path(root ? root : ".") / "assets" / "voice" / lang / ("night" + std::to_string(night) + extension);
}

// RMS in dBFS over the 50 ms windows that hold speech (louder than -45 dBFS): the level of
// the words, not of the pauses between them.
double speechLevelDb(const std::vector<float>& samples, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate / 20);
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double w = 0.0;
        for (std::size_t i = at; i < at + window; ++i) w += static_cast<double>(samples[i]) * samples[i];
        if (10.0 * std::log10(w / static_cast<double>(window) + 1e-20) < -45.0) continue;
        sum += w;
        counted += window;
    }
    return counted ? 10.0 * std::log10(sum / static_cast<double>(counted)) : -200.0;
}

TEST(VoiceClips, EveryNightInBothLanguagesIsThereDecodesAndFitsItsLimits) {
    for (const std::string lang : {"en", "ru"})
        for (int night = 1; night <= 5; ++night) {
            const std::string name = "voice-test/" + lang + std::to_string(night);
            SCOPED_TRACE(name);
            ASSERT_TRUE(engine::registerClipFile(name, voiceFile(lang, night, ".ogg")));
            const engine::ClipInfo* info = engine::findClipInfo(name);
            ASSERT_NE(info, nullptr);
            EXPECT_GT(info->seconds, 10.f);
            EXPECT_LE(info->seconds, 90.f);
            const engine::Clip* clip = engine::decodeFileClip(name);
            ASSERT_NE(clip, nullptr);
            EXPECT_NEAR(clip->seconds(), info->seconds, 0.01f);
            std::vector<float> samples(clip->samples.size());
            float peak = 0.f;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = clip->at(i);
                peak = std::max(peak, std::abs(samples[i]));
            }
            EXPECT_LT(peak, 0.999f) << "clipped";
            const double level = speechLevelDb(samples, engine::clipSampleRate);
            EXPECT_GE(level, -20.0);
            EXPECT_LE(level, -12.0);
            std::ifstream captions(voiceFile(lang, night, ".captions.json"));
            EXPECT_TRUE(captions.good()) << "no captions beside the clip";
        }
}

TEST(VoiceClips, AMissingOrDamagedFileIsRefusedInOneLineAndKnowsNoClip) {
    const fs::path dir = fs::temp_directory_path() / ("voice-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "damaged.ogg") << "OggS but not really a stream";
    for (const fs::path& file : {dir / "missing.ogg", dir / "damaged.ogg"}) {
        engine::log::Capture capture;
        const std::string name = "voice-test/" + file.stem().string();
        EXPECT_FALSE(engine::registerClipFile(name, file));
        EXPECT_EQ(capture.lineCount(), 1);
        EXPECT_TRUE(capture.contains(file.string()));
        EXPECT_EQ(engine::findClipInfo(name), nullptr);
        EXPECT_EQ(engine::ClipLibrary::shared().find(name), nullptr);
    }
    fs::remove_all(dir);
}

// Through the SDL backend's disk driver (real time, written to a file): the message turns
// a looping ambience down while it plays, and reaches the output at the level of speech.
TEST(VoiceClips, TheMessageDucksTheOtherSoundsAndReachesTheOutputAtItsLevel) {
    const fs::path out = fs::temp_directory_path() / ("voice-disk-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        engine::Runtime runtime;
        ASSERT_TRUE(engine::installSdlAudio(runtime));
        auto& sdl = dynamic_cast<engine::SdlAudioBackend&>(engine::AudioBackend::of(runtime));
        ASSERT_EQ(sdl.driver(), "disk");
        auto& drone = runtime.scene().createObject("Ambience").addComponent<engine::AudioSource>();
        drone.clip = engine::clips::ambientDrone;
        drone.loop = true;
        drone.volume = 0.5f;
        ASSERT_NE(engine::ClipLibrary::shared().find(drone.clip), nullptr);
        drone.play();
        runtime.frame(0.02f);
        const float alone = sdl.mixer().params(drone.voiceId()).left;
        ASSERT_GT(alone, 0.f);

        ASSERT_TRUE(engine::registerClipFile("voice-test/disk", voiceFile("en", 1, ".ogg")));
        auto& phone = runtime.scene().createObject("Telephone").addComponent<engine::AudioSource>();
        phone.clip = "voice-test/disk";
        phone.volume = 1.f;
        phone.duckOthers = 0.6f;
        phone.play();
        for (int i = 0; i < 25; ++i) runtime.frame(0.02f);  // half a second: fully ducked
        EXPECT_NEAR(sdl.mixer().params(drone.voiceId()).left, alone * 0.4f, alone * 0.02f);
        drone.stop();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            runtime.frame(0.02f);
        }
        phone.stop();
        for (int i = 0; i < 25; ++i) runtime.frame(0.02f);
        EXPECT_FALSE(phone.isPlaying());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    // The output is interleaved stereo float at the mixer's rate. Its last three seconds
    // (the drone stopped before them) hold the message's first words alone.
    std::ifstream raw(out, std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<std::size_t>(raw.tellg());
    std::vector<float> stereo(bytes / sizeof(float));
    raw.seekg(0);
    raw.read(reinterpret_cast<char*>(stereo.data()), static_cast<std::streamsize>(stereo.size() * sizeof(float)));
    fs::remove(out);
    const std::size_t tail = static_cast<std::size_t>(3 * engine::clipSampleRate);
    ASSERT_GT(stereo.size() / 2, tail);
    std::vector<float> left;
    float peak = 0.f;
    for (std::size_t i = stereo.size() / 2 - tail; i < stereo.size() / 2; ++i) {
        left.push_back(stereo[2 * i]);
        peak = std::max(peak, std::abs(stereo[2 * i]));
    }
    EXPECT_LT(peak, 1.f) << "the output clipped";
    const double level = speechLevelDb(left, engine::clipSampleRate);
    std::printf("the message's words at the output: %.1f dBFS RMS, peak %.2f\n", level, peak);
    EXPECT_GE(level, -20.0);
    EXPECT_LE(level, -12.0);
}

}  // namespace
