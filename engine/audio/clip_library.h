// The game's clips, synthesized in code: every entry of the catalog (clip_catalog.h,
// names in clip_names.h) as mono 16-bit signed samples at clipSampleRate (full scale is
// 32768, one step 1/32768 of it). Synthesis runs in float and is peak-normalized below
// full scale; the finished clip is rounded to the nearest step once, so no sample clips
// and a clip keeps half the memory float samples would.
//
// shared() is the process's library, kept until exit. Its first call returns at once and
// starts the synthesis of every clip in the background (engine/core/background_work.h: a
// low-priority thread on the desktop, between frames in the browser), so the game's
// start-up does not wait for sound; a clip asked for (find) before the background work has
// reached it is made on the asking thread (or waited for, if the thread is making it), so
// find() always returns a finished clip; ready() never waits, and is null until the clip is
// made (the thread makes the looping clips first: music and ambiences are what a scene
// starts with, and they are the long ones). It is safe to call from any thread, and a clip
// never changes or moves once find() has returned it, so a mixer thread may read it
// without locks. Headless runs never need it (the headless backend reads the catalog).
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/clip_catalog.h"

namespace engine {
class BackgroundWork;
}

namespace engine {

struct Clip {
    using Sample = std::int16_t;
    static constexpr float kStep = 1.f / 32768.f;  // one sample step, as a float sample

    std::string name;
    bool loops = false;
    std::vector<Sample> samples;  // mono, clipSampleRate
    float seconds() const { return static_cast<float>(samples.size()) / clipSampleRate; }
    // Sample i as a float sample (full scale 1).
    float at(std::size_t i) const { return samples[i] * kStep; }
};

// A float sample (full scale 1) as a clip sample: rounded to the nearest step (halves
// away from zero), clamped to the 16-bit range; anything not finite is silence. Rounds by
// hand: std::lrint and std::lround stay library calls (they may set errno), one per
// sample of a library that holds millions.
inline Clip::Sample toClipSample(float x) {
    if (!std::isfinite(x)) return 0;
    const float v = std::clamp(x * 32768.f, -32768.f, 32767.f);
    const int whole = static_cast<int>(v);      // towards zero
    const float rest = v - static_cast<float>(whole);  // exact below 2^23
    return static_cast<Clip::Sample>(whole + (rest >= 0.5f) - (rest <= -0.5f));
}

// The float samples of one catalog entry, finished (filtered, looped or faded, normalized)
// and not yet rounded to 16 bits; deterministic: the same samples every time.
std::vector<float> synthesizeClip(const ClipInfo& info);
// Synthesizes one catalog entry and rounds it to clip samples (deterministic).
Clip generateClip(const ClipInfo& info);

class ClipLibrary {
  public:
    // Generates every clip now with up to `threads` threads (0: the cores this process may
    // use, at most 8). Tools and benchmarks of the desktop only: a browser build has no
    // threads to give it.
    static ClipLibrary generate(unsigned threads = 0);
    static const ClipLibrary& shared();

    ClipLibrary(ClipLibrary&&) = default;
    ~ClipLibrary();

    // The finished clip of that name (made now if it was not yet), or nullptr. Names that
    // are not in the catalog are looked up among the file clips (clip_files.h).
    const Clip* find(std::string_view name) const;
    // The clip of that name if it is made already; never makes nor waits for it.
    const Clip* ready(std::string_view name) const;
    // Every clip, finished (waits for those not made yet).
    const std::vector<Clip>& clips() const;
    // Wall time the generation took, in milliseconds (of generate(); 0 for shared()).
    double generationMilliseconds() const { return milliseconds_; }

  private:
    ClipLibrary();
    // Makes clip i unless it is made (or being made) already; returns when it is done.
    const Clip& make(std::size_t i) const;

    mutable std::vector<Clip> clips_;         // catalog order; sized once, never resized
    std::unique_ptr<std::once_flag[]> made_;  // one per clip
    std::unique_ptr<std::atomic<bool>[]> done_;  // one per clip: set once its samples are in place
    std::unique_ptr<BackgroundWork> background_;  // shared(): making every clip
    double milliseconds_ = 0.0;
};

}  // namespace engine
