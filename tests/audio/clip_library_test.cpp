/*
 * Checks the generated clips as signals, since nobody listens to them in a test run. The catalog
 * supplies each clip's name, length and loop flag, and the shared library supplies the stored
 * 16-bit samples. The tests reduce those samples to a few numbers, such as peak, RMS, energy share
 * or the jump at the loop seam, and hold them to limits. Others synthesise a clip again and
 * compare it with the stored one, or check the float to 16-bit conversion alone.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/audio/clip_catalog.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/synth.h"

using engine::Clip;
using engine::ClipLibrary;

namespace {
struct Level {
    float peak = 0.f;
    float rms = 0.f;
    float mean = 0.f;
};
// Squares are summed in double because a clip has many thousands of small terms, which a float sum
// would gradually lose. An empty clip gives all zeros instead of dividing by zero.
Level levelOf(const Clip& clip) {
    Level level;
    double sum = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = clip.at(i);
        level.peak = std::max(level.peak, std::fabs(s));
        sum += double(s) * s;
        level.mean += s;
    }
    if (!clip.samples.empty()) level.mean /= static_cast<float>(clip.samples.size());
    level.rms = clip.samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / clip.samples.size()));
    return level;
}
}  // namespace

// Example of use: the library is generated once and looked up by the names in clip_names.h.
TEST(ClipLibrary, EveryCatalogClipHasItsLengthAndASaneLevel) {
    const ClipLibrary& library = ClipLibrary::shared();
    ASSERT_EQ(library.clips().size(), engine::clipCatalog().size());
    for (const engine::ClipInfo& info : engine::clipCatalog()) {
        SCOPED_TRACE(info.name);
        const Clip* clip = library.find(info.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples.size(),
                  static_cast<std::size_t>(std::lround(info.seconds * engine::clipSampleRate)));
        EXPECT_EQ(clip->loops, info.loops);
        const Level level = levelOf(*clip);
        EXPECT_GT(level.peak, 0.25f);
        EXPECT_LT(level.peak, 0.9f);  // never clips, leaves headroom for resampling
        // Audible, yet not a square wall; short clicks are sparse, ambiences dense.
        EXPECT_GT(level.rms, info.seconds < 0.2f ? 0.02f : 0.03f);
        EXPECT_LE(level.rms, 0.301f);
        EXPECT_LT(std::fabs(level.mean), 0.002f);  // no offset: a click at start and stop
    }
    EXPECT_EQ(library.find("no_such_clip"), nullptr);
}

// Share of a clip's energy below 500 Hz and above 4 kHz (one-pole splits).
struct Balance {
    float low = 0.f, high = 0.f;
};
// The filters carry state from sample to sample, so samples must be fed in order. Both shares are
// relative to the whole energy and need not add up to 1, as the middle band belongs to neither.
// The clip must not be silent: 0 / 0 gives NaN, which fails the comparisons.
Balance balanceOf(const Clip& clip) {
    engine::synth::OnePole lp(500.f), hp(4000.f);
    double all = 0.0, low = 0.0, high = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = clip.at(i);
        const float l = lp.lowpass(s), h = hp.highpass(s);
        all += double(s) * s, low += double(l) * l, high += double(h) * h;
    }
    return {static_cast<float>(low / all), static_cast<float>(high / all)};
}

TEST(ClipLibrary, ClipsSitInTheRangeTheirNamesPromise) {
    struct Case {
        const char* clip;
        float minLow, maxLow, minHigh;
    };
    // A maxLow of 1 or a minHigh of 0 leaves that side open; only the other limits say something
    // about the sound.
    const Case cases[] = {
        {engine::clips::ambientDrone, 0.8f, 1.f, 0.f},  {engine::clips::heartbeat, 0.9f, 1.f, 0.f},
        {engine::clips::doorSlam, 0.7f, 1.f, 0.f},      {engine::clips::growl, 0.5f, 1.f, 0.f},
        {engine::clips::scream, 0.f, 0.3f, 0.02f},      {engine::clips::tvStatic, 0.f, 0.2f, 0.15f},
        {engine::clips::lightSwitch, 0.f, 0.2f, 0.15f}, {engine::clips::stepGrass, 0.f, 0.3f, 0.15f},
        {engine::clips::phoneRing, 0.f, 0.3f, 0.02f},
    };
    for (const Case& c : cases) {
        const Balance b = balanceOf(*ClipLibrary::shared().find(c.clip));
        EXPECT_GE(b.low, c.minLow) << c.clip;
        EXPECT_LE(b.low, c.maxLow) << c.clip;
        EXPECT_GE(b.high, c.minHigh) << c.clip;
    }
}

TEST(ClipLibrary, NamesAreUniqueSnakeCase) {
    std::set<std::string> seen;
    for (const engine::ClipInfo& info : engine::clipCatalog()) {
        EXPECT_TRUE(seen.insert(info.name).second) << info.name;
        for (const char* c = info.name; *c; ++c)
            EXPECT_TRUE((*c >= 'a' && *c <= 'z') || *c == '_') << info.name;
    }
}

TEST(ClipLibrary, GenerationIsDeterministic) {
    const engine::ClipInfo* info = engine::findClipInfo(engine::clips::rain);
    ASSERT_NE(info, nullptr);
    // The clip is made a second time and compared sample for sample; integers allow exact
    // equality, so unseeded noise would show up here.
    EXPECT_EQ(engine::generateClip(*info).samples, ClipLibrary::shared().find(engine::clips::rain)->samples);
}

TEST(ClipLibrary, LoopingClipsJoinWithoutAClick) {
    // The jump from the last sample to the first is no larger than the clip's typical step.
    for (const Clip& clip : ClipLibrary::shared().clips()) {
        if (!clip.loops) continue;
        SCOPED_TRACE(clip.name);
        double steps = 0.0;
        float largest = 0.f;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            const float d = std::fabs(clip.at(i) - clip.at(i - 1));
            steps += d;
            largest = std::max(largest, d);
        }
        const float seam = std::fabs(clip.at(0) - clip.at(clip.samples.size() - 1));
        // The seam may reach four average steps or half the largest step, whichever is greater.
        // With an average of 0.01 and a largest step of 0.1 the limit is max(0.04, 0.05) = 0.05,
        // so noisy clips get more room than smooth ones.
        EXPECT_LE(seam, std::max(4.f * static_cast<float>(steps / clip.samples.size()), 0.5f * largest));
    }
}

// Every stored sample is its float synthesis rounded to the nearest 16-bit step: a wrong
// scale, sign, truncation or a clamp at full scale shows here.
TEST(ClipLibrary, StoredSamplesAreTheFloatSynthesisWithinHalfAStep) {
    constexpr float step = Clip::kStep;
    for (const engine::ClipInfo& info : engine::clipCatalog()) {
        SCOPED_TRACE(info.name);
        const std::vector<float> reference = engine::synthesizeClip(info);
        const Clip& clip = *ClipLibrary::shared().find(info.name);
        ASSERT_EQ(clip.samples.size(), reference.size());
        float worst = 0.f, floatPeak = 0.f;
        int peak = 0;
        bool finite = true;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            // Tracked separately because std::max(worst, NaN) keeps worst: a NaN sample would slip
            // past the error and peak checks below.
            finite = finite && std::isfinite(reference[i]);
            worst = std::max(worst, std::fabs(clip.at(i) - reference[i]));
            floatPeak = std::max(floatPeak, std::fabs(reference[i]));
            // Widened to int before abs, so that -32768 becomes 32768, which 16 bits cannot hold,
            // and fails the full-scale check too.
            peak = std::max(peak, std::abs(int{clip.samples[i]}));
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(worst, 0.5f * step);
        EXPECT_NEAR(peak * step, floatPeak, step);
        EXPECT_LT(peak, 32767) << "nothing reaches full scale";
    }
}

TEST(ClipLibrary, FloatSamplesRoundToTheNearestStepWithinTheRange) {
    struct Case {
        float in;
        int out;
    };
    constexpr float step = Clip::kStep;
    // One step is 1/32768, so 0.89 becomes 29163.52 and rounds to 29164. The range is lopsided: -1
    // fits exactly as -32768, while 1 would be 32768 and is clamped to 32767. Finite values beyond
    // the range clamp as well, but NaN and both infinities become 0, silence instead of a
    // full-scale pop.
    const Case cases[] = {
        {0.f, 0},           {0.5f, 16384},      {-0.5f, -16384},    {0.89f, 29164},
        {0.49f * step, 0},  {1.4f * step, 1},   {1.6f * step, 2},   {-1.6f * step, -2},
        {2.5f * step, 3},   {-2.5f * step, -3},  // halves away from zero
        {1.f, 32767},       {-1.f, -32768},     {3.f, 32767},       {-3.f, -32768},
        {std::nanf(""), 0}, {INFINITY, 0},      {-INFINITY, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::toClipSample(c.in), c.out) << c.in;
}
