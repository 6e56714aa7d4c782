// Building blocks for synthesizing the game's clips: oscillators, noise, envelopes,
// filters, echo and reverb, and note sequencing. Everything works on mono float
// samples at clipSampleRate (44.1 kHz), one sample at a time, with no allocation per
// sample. Deterministic: noise comes from a seeded generator, never from the clock.
// Not thread-safe per object; each clip generator owns its own instances.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/clip_catalog.h"

namespace engine::synth {

inline constexpr float rate = static_cast<float>(clipSampleRate);
inline constexpr float pi = 3.14159265358979f;
inline constexpr float twoPi = 2.f * pi;

// sin(2 pi x) by table lookup, x in cycles (any value); error below 1e-4.
float sine(float cycles);
float midiToHz(float midiNote);
// Decibels to a linear gain.
float dbToGain(float db);

// White noise from a 32-bit xorshift; uniform in [-1, 1).
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 0x9e3779b9u) {}
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.f / 2147483648.f);
    }
    float uniform(float lo, float hi) { return lo + (white() * 0.5f + 0.5f) * (hi - lo); }
    // Pink (-3 dB/octave) and brown (-6 dB/octave) noise, roughly unit peak.
    float pink();
    float brown();

  private:
    std::uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; frequency may change every sample.
class Osc {
  public:
    explicit Osc(float phase = 0.f) : phase_(phase) {}
    float next(float hz, Wave wave = Wave::Sine);
    float phase() const { return phase_; }

  private:
    float phase_;
};

// Envelopes, as functions of time t (seconds) into the sound.
// Attack-decay-sustain-release with the release starting at noteLength.
float adsr(float t, float attack, float decay, float sustain, float release, float noteLength);
// A click-free strike: a short linear attack, then exponential decay with time constant tau.
float strike(float t, float attack, float tau);
// 0 before start, 1 after end, a smooth (raised cosine) ramp between.
float ramp(float t, float start, float end);

// An exponential decay computed by one multiply per sample (no exp() in the loop):
// value() starts at 1 and falls by e every tau seconds.
class Decay {
  public:
    explicit Decay(float tau);
    float next() {
        const float v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    float value_ = 1.f;
    float factor_;
};

// A decaying sine, sin(2 pi hz t) * exp(-t / tau), by rotating a phasor: a few
// multiplies per sample, the cheap way to ring many bell and tine partials.
class Resonator {
  public:
    Resonator(float hz, float tau);
    float next() {
        const float out = im_;
        const float re = re_ * cr_ - im_ * ci_;
        im_ = re_ * ci_ + im_ * cr_;
        re_ = re;
        return out;
    }

  private:
    float re_ = 1.f, im_ = 0.f, cr_, ci_;
};

// One-pole smoothing filter; low-pass output, high-pass as input minus low-pass.
class OnePole {
  public:
    explicit OnePole(float cutoffHz = 1000.f) { setCutoff(cutoffHz); }
    void setCutoff(float hz);
    float lowpass(float x) { return z_ += a_ * (x - z_); }
    float highpass(float x) { return x - lowpass(x); }

  private:
    float a_ = 0.f, z_ = 0.f;
};

// Second-order filter (RBJ cookbook). Coefficients can be changed while running.
class Biquad {
  public:
    enum class Type { Lowpass, Highpass, Bandpass, Peak };
    Biquad() = default;
    Biquad(Type type, float hz, float q, float gainDb = 0.f) { set(type, hz, q, gainDb); }
    void set(Type type, float hz, float q, float gainDb = 0.f);
    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A feedback echo: delay in seconds, feedback 0..<1, output is dry + wet * echo.
class Echo {
  public:
    Echo(float delaySeconds, float feedback, float wet);
    float process(float x);

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_, wet_;
    OnePole damp_{3000.f};
};

// A small room / hall reverb: parallel damped combs into series all-passes.
// size scales the delay lengths (1 is a mid-sized room), decay 0..<1 is the comb feedback.
class Reverb {
  public:
    Reverb(float size = 1.f, float decay = 0.8f, float damping = 0.3f, float wet = 0.3f);
    float process(float x);

  private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0.f;
    };
    Line combs_[4];
    Line allpasses_[2];
    float decay_, damping_, wet_;
};

// A note of a sequence: start and length in seconds, pitch as a MIDI note number.
struct Note {
    float start;
    float length;
    float midi;
    float velocity = 1.f;
};

// Adds each note to out, rendering it with voice(t, hz, length, velocity) -> sample,
// for t from 0 to length + tail seconds (clipped at the end of out).
template <class Voice>
void sequence(std::span<float> out, std::span<const Note> notes, float tail, Voice&& voice) {
    for (const Note& n : notes) {
        const float hz = midiToHz(n.midi);
        const auto first = static_cast<std::size_t>(n.start * rate);
        const auto count = static_cast<std::size_t>((n.length + tail) * rate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
            out[first + i] += voice(static_cast<float>(i) / rate, hz, n.length, n.velocity);
    }
}

// Post-processing.
// Scales so that the largest magnitude is peak (no-op on silence).
void normalize(std::span<float> samples, float peak);
// Linear fades at the start and end, in seconds.
void fadeEdges(std::span<float> samples, float fadeIn, float fadeOut);
// Makes samples[0, loopLength) loop without a click by crossfading the material
// beyond loopLength into the head; samples.size() must be at least loopLength + crossfade.
void crossfadeLoop(std::span<float> samples, std::size_t loopLength, std::size_t crossfade);
// Soft saturation, keeps |x| < 1.
inline float saturate(float x) {
    return x / (1.f + (x < 0 ? -x : x));
}
// Time in seconds of sample i.
inline float at(std::size_t i) {
    return static_cast<float>(i) / rate;
}

}  // namespace engine::synth
