#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Clip;
using engine::Mixer;

namespace {
// A steady tone, so a voice's output level is easy to read.
float toneAt(std::size_t i, float peak) { return peak * std::sin(0.05f * static_cast<float>(i)); }
Clip tone(float seconds, float peak = 0.5f) {
    Clip clip{.name = "tone", .loops = false, .samples = {}};
    clip.samples.resize(static_cast<std::size_t>(seconds * engine::clipSampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = engine::toClipSample(toneAt(i, peak));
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

// The mixer reads 16-bit clips as float samples: its output of a tone, at the clip's own
// rate and interpolated halfway between samples, is the float tone through the headroom
// within the clip's rounding (half a 16-bit step, through the headroom).
TEST(Mixer, OutputIsTheFloatClipWithinItsRounding) {
    const Clip clip = tone(1.f, 0.8f);
    for (const float pitch : {1.f, 0.5f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer;
        mixer.start(clip, 1, 1.f, false, {.left = 1.f, .right = 0.5f, .pitch = pitch});
        constexpr int kFrames = 2048;
        std::vector<float> out(2 * kFrames);
        mixer.mix(out.data(), kFrames);
        float worst = 0.f;
        for (int i = 0; i < kFrames; ++i) {
            const double pos = i * static_cast<double>(pitch);
            const auto k = static_cast<std::size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(k));
            const float x = toneAt(k, 0.8f) + (toneAt(k + 1, 0.8f) - toneAt(k, 0.8f)) * frac;
            worst = std::max(worst, std::fabs(out[2 * i] - x * Mixer::kHeadroom));
            worst = std::max(worst, std::fabs(out[2 * i + 1] - 0.5f * x * Mixer::kHeadroom));
        }
        EXPECT_LE(worst, 0.5f * Clip::kStep * Mixer::kHeadroom + 1e-6f);
        EXPECT_GT(peakOf(out, 0), 0.39f) << "the tone's level, not silence";
    }
}

TEST(Mixer, GainsPanTheVoiceAndMasterScalesAll) {
    const Clip clip = tone(1.f);
    Mixer mixer;
    mixer.start(clip, 1, 1.f, true, {.left = 1.f, .right = 0.25f});
    std::vector<float> out(2 * 1024);
    mixer.mix(out.data(), 1024);
    constexpr float h = Mixer::kHeadroom;
    EXPECT_NEAR(peakOf(out, 0), 0.5f * h, 0.01f);
    EXPECT_NEAR(peakOf(out, 1), 0.125f * h, 0.01f);

    mixer.setMasterVolume(0.5f);
    mixer.mix(out.data(), 1024);  // ramps to the new master over this buffer
    mixer.mix(out.data(), 1024);
    EXPECT_NEAR(peakOf(out, 0), 0.25f * h, 0.01f);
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

TEST(Mixer, FullPoolReplacesTheOldest) {
    const Clip clip = tone(1.f);
    Mixer mixer(engine::clipSampleRate, 4);
    Mixer::VoiceId first = mixer.start(clip, 1, 1.f, true, {});
    for (int i = 0; i < 4; ++i) mixer.start(clip, 2, 1.f, true, {});
    EXPECT_FALSE(mixer.state(first).alive);
    EXPECT_EQ(mixer.activeVoices(), 4);
}

// Voices summing far past full scale come out at the limiter's ceiling, never at full
// scale; the limiter lets go once the sum falls, and a louder sound stays louder.
TEST(Mixer, TheLimiterHoldsTheSumUnderFullScaleAndLetsGoAfter) {
    const Clip loud = tone(1.f, 1.f);  // a peak of full scale per voice
    const Clip quiet = tone(2.f);            // a peak of 0.5
    Mixer mixer(engine::clipSampleRate, 8);
    const auto bed = mixer.start(quiet, 1, 0.4f, true, {});
    std::vector<float> out(2 * 4410);
    mixer.mix(out.data(), 4410);
    const float bedAlone = peakOf(out, 0);
    EXPECT_NEAR(bedAlone, 0.5f * 0.4f * Mixer::kHeadroom, 0.01f) << "a quiet sum passes untouched";
    for (int i = 0; i < 6; ++i) mixer.start(loud, 2, 1.f, false, {});
    mixer.mix(out.data(), 4410);
    const float scream = peakOf(out, 0);
    EXPECT_LE(scream, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(scream, 0.8f);
    EXPECT_GT(scream, 3.f * bedAlone) << "the loud moment stays the loudest";
    while (mixer.activeVoices() > 1) mixer.mix(out.data(), 4410);
    for (int i = 0; i < 15; ++i) mixer.mix(out.data(), 4410);  // six release times
    EXPECT_NEAR(peakOf(out, 0), bedAlone, 0.01f) << "the limiter lets go";
    EXPECT_TRUE(mixer.state(bed).alive);
}
