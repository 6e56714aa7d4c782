#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Clip;
using engine::Mixer;

namespace {
// A steady tone, so a voice's output level is easy to read.
Clip tone(float seconds) {
    Clip clip{.name = "tone", .loops = false, .samples = {}};
    clip.samples.resize(static_cast<std::size_t>(seconds * engine::clipSampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = 0.5f * std::sin(0.05f * i);
    return clip;
}

// Mixes until the voice ends; returns the frames it lasted.
int framesUntilEnd(Mixer& mixer, Mixer::VoiceId voice) {
    std::vector<float> buffer(2 * 256);
    int frames = 0;
    while (mixer.state(voice).alive && frames < 10 * engine::clipSampleRate) {
        mixer.mix(buffer.data(), 256);
        frames += 256;
    }
    return frames;
}

float peakOf(const std::vector<float>& stereo, int channel) {
    float p = 0.f;
    for (std::size_t i = channel; i < stereo.size(); i += 2) p = std::max(p, std::fabs(stereo[i]));
    return p;
}
}  // namespace

TEST(Mixer, PitchResamplesSoTheDurationScales) {
    const Clip clip = tone(1.f);
    for (const float pitch : {1.f, 2.f, 0.5f}) {
        Mixer mixer;
        const auto voice = mixer.start(clip, 1, 1.f, false, {.pitch = pitch});
        const int frames = framesUntilEnd(mixer, voice);
        EXPECT_NEAR(frames, engine::clipSampleRate / pitch, 256) << pitch;
    }
}

TEST(Mixer, GainsPanTheVoiceAndMasterScalesAll) {
    const Clip clip = tone(1.f);
    Mixer mixer;
    mixer.start(clip, 1, 1.f, true, {.left = 1.f, .right = 0.25f});
    std::vector<float> out(2 * 1024);
    mixer.mix(out.data(), 1024);
    EXPECT_NEAR(peakOf(out, 0), 0.5f, 0.01f);
    EXPECT_NEAR(peakOf(out, 1), 0.125f, 0.01f);

    mixer.setMasterVolume(0.5f);
    mixer.mix(out.data(), 1024);  // ramps to the new master over this buffer
    mixer.mix(out.data(), 1024);
    EXPECT_NEAR(peakOf(out, 0), 0.25f, 0.01f);
}

TEST(Mixer, PausedVoicesAndAPausedMixerHoldTheirPositions) {
    const Clip clip = tone(2.f);
    Mixer mixer;
    const auto voice = mixer.start(clip, 7, 1.f, false, {});
    std::vector<float> out(2 * 4410);
    mixer.mix(out.data(), 4410);
    const double at = mixer.state(voice).seconds;
    EXPECT_NEAR(at, 0.1, 1e-6);

    mixer.setPaused(voice, true);
    mixer.mix(out.data(), 4410);
    EXPECT_DOUBLE_EQ(mixer.state(voice).seconds, at);
    mixer.setPaused(voice, false);
    mixer.setPaused(true);
    mixer.mix(out.data(), 4410);
    EXPECT_DOUBLE_EQ(mixer.state(voice).seconds, at);
    EXPECT_EQ(peakOf(out, 0), 0.f);
    mixer.setPaused(false);
    mixer.mix(out.data(), 4410);
    EXPECT_NEAR(mixer.state(voice).seconds, 0.2, 1e-6);

    mixer.stopOwner(7);
    EXPECT_FALSE(mixer.state(voice).alive);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, OutputNeverClipsAndFullPoolReplacesTheOldest) {
    Clip loud = tone(1.f);
    for (float& s : loud.samples) s *= 2.f;
    Mixer mixer(engine::clipSampleRate, 4);
    Mixer::VoiceId first = mixer.start(loud, 1, 1.f, true, {});
    for (int i = 0; i < 4; ++i) mixer.start(loud, 2, 1.f, true, {});
    EXPECT_FALSE(mixer.state(first).alive);
    EXPECT_EQ(mixer.activeVoices(), 4);
    std::vector<float> out(2 * 512);
    mixer.mix(out.data(), 512);
    EXPECT_LE(peakOf(out, 0), 1.f);
    EXPECT_GT(peakOf(out, 0), 0.9f);
}
