// The game's clips, synthesized in code: every entry of the catalog (clip_catalog.h,
// names in clip_names.h) as mono float samples at clipSampleRate, peak-normalized
// below full scale (no clipping).
//
// shared() generates the whole library once per process, on first use, spread over a
// few worker threads, and keeps it until exit; it is safe to call from any thread and
// the clips never change or move afterwards, so a mixer thread may read them without
// locks. Headless runs never need it (the headless backend reads the catalog).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_catalog.h"

namespace engine {

struct Clip {
    std::string name;
    bool loops = false;
    std::vector<float> samples;  // mono, clipSampleRate
    float seconds() const { return static_cast<float>(samples.size()) / clipSampleRate; }
};

// Synthesizes one catalog entry (deterministic: the same samples every time).
Clip generateClip(const ClipInfo& info);

class ClipLibrary {
  public:
    // Generates every clip with up to `threads` threads (0: the cores this process may use, at most 8).
    static ClipLibrary generate(unsigned threads = 0);
    static const ClipLibrary& shared();

    const Clip* find(std::string_view name) const;
    const std::vector<Clip>& clips() const { return clips_; }
    // Wall time the generation took, in milliseconds.
    double generationMilliseconds() const { return milliseconds_; }

  private:
    std::vector<Clip> clips_;
    double milliseconds_ = 0.0;
};

}  // namespace engine
