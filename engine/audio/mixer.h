// The software mixer behind the SDL backend: voices reading mono 16-bit clips (as float
// samples) with linear interpolation at any pitch (resampling, so pitch 2 is an octave
// up and half as long), each with its own left/right gain, summed to interleaved stereo
// float.
//
// Threads: mix() runs on the audio thread, everything else on the main thread; one
// mutex guards the voices and is held only for short copies and the mix itself.
// Clips must outlive the mixer (the shared ClipLibrary lives until exit).
// Gain changes are ramped over one mix() call so moving sources never click.
//
// The bus: the voices' sum is scaled by kHeadroom (a lone voice at full gain peaks at
// half scale, so a few loud sounds together still fit) and then goes through a peak
// limiter: when a sample would pass kCeiling the gain drops at once to hold it there,
// and recovers over kReleaseSeconds. No output sample ever reaches full scale, and a
// sound that is louder than the rest stays louder (a jumpscare over the ambience)
// until the sum reaches the ceiling.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/clip_library.h"

namespace engine {

class Mixer {
  public:
    using VoiceId = std::uint64_t;  // 0 is never a voice
    struct Params {
        float left = 1.f;  // gains, before the voice's own scale and the master volume
        float right = 1.f;
        float pitch = 1.f;
    };
    struct State {
        bool alive = false;  // false once a non-looping voice ended, was stopped, or never existed
        double seconds = 0.0;
    };

    static constexpr float kHeadroom = 0.5f;  // -6 dB on the sum of the voices
    static constexpr float kCeiling = 0.89f;  // -1 dBFS: the limiter's most
    static constexpr float kReleaseSeconds = 0.25f;

    explicit Mixer(int outputRate = clipSampleRate, std::size_t maxVoices = 64);

    // Starts a voice of owner (any non-zero tag); the oldest voice is replaced when all are busy.
    VoiceId start(const Clip& clip, std::uint64_t owner, float scale, bool loop, Params params);
    void stop(VoiceId voice);
    void stopOwner(std::uint64_t owner);
    void setPaused(VoiceId voice, bool paused);
    // New gains and pitch for every voice of owner.
    void updateOwner(std::uint64_t owner, Params params);
    State state(VoiceId voice) const;
    // The gains and pitch a voice is heading to (default Params for no such voice).
    Params params(VoiceId voice) const;
    int activeVoices() const;

    void setMasterVolume(float volume);
    void setPaused(bool paused);

    // Fills frames of interleaved stereo, through the headroom and the limiter; silence
    // while paused (voices hold).
    void mix(float* stereo, int frames);
    int outputRate() const { return outputRate_; }

  private:
    struct Voice {
        VoiceId id = 0;
        std::uint64_t owner = 0;
        const Clip* clip = nullptr;
        double position = 0.0;  // in clip samples
        float scale = 1.f;
        float left = 0.f, right = 0.f;  // gains used at the end of the last mix
        float targetLeft = 0.f, targetRight = 0.f;
        float pitch = 1.f;
        bool loop = false;
        bool paused = false;
        bool fresh = true;  // starts at its target gain, no ramp from silence
    };
    void mixVoice(Voice& v, float* stereo, int frames, float master);
    void limit(float* stereo, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    int outputRate_;
    float master_ = 1.f;
    float lastMaster_ = 1.f;
    bool paused_ = false;
    float limiterGain_ = 1.f;  // 1 while nothing nears the ceiling
    float release_;            // per-sample recovery of the limiter's gain towards 1
};

}  // namespace engine
