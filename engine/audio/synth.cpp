/*
 * Generates and shapes sound from two kinds of parts. Pure functions map a time, phase or pitch to
 * a value, while the noise, oscillator, filter, echo and reverb objects carry state from one
 * sample to the next, so an instance serves one signal and must be fed its samples in order. The
 * costly exp, sin and cos calls for decays and filters sit in constructors and setters, which
 * leaves multiplies and adds for the per-sample step. The last functions rework a finished buffer
 * in place.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// The extra last entry lets sine() read table[i + 1] from the final cell without wrapping. The
// table is built on the first call.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(twoPi * static_cast<float>(i) / kTableSize);
        return t;
    }();
    return table;
}
}  // namespace

namespace {
// The whole cycles below x, without std::floor: a library call per sample where the
// target lacks a rounding instruction, and sine() runs for millions of samples. A float
// of 2^23 or more is whole already (and a cast of a huge one would overflow).
float wholeBelow(float x) {
    // Written as a negated test so that NaN also returns here and never reaches the int cast.
    if (!(std::fabs(x) < 8388608.f)) return x;
    const float t = static_cast<float>(static_cast<int>(x));  // towards zero
    // The cast rounds negatives up, so they need one step down: -0.25 casts to 0, which is above
    // it, giving -1.
    return t > x ? t - 1.f : t;
}
}  // namespace

float sine(float cycles) {
    const auto& table = sineTable();
    const float x = (cycles - wholeBelow(cycles)) * kTableSize;
    // A tiny negative input can round to a full cycle, making x exactly 4096; the cap keeps i + 1
    // inside the table, and f becomes 1.
    const int i = std::min(static_cast<int>(x), kTableSize - 1);
    const float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

float midiToHz(float midiNote) {
    return 440.f * std::exp2((midiNote - 69.f) / 12.f);
}
float dbToGain(float db) {
    return std::pow(10.f, db / 20.f);
}

float Noise::pink() {
    // Paul Kellet's economy filter bank.
    const float w = white();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    // b6_ still holds the previous sample's noise here, so it must be updated after this sum.
    const float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    b6_ = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown() {
    // The division leaks a little of the sum each step, which keeps brown_ within -1..1: from 1,
    // the largest step gives 1.02 / 1.02 = 1.
    brown_ = (brown_ + 0.02f * white()) / 1.02f;
    return brown_ * 3.5f;
}

float Osc::next(float hz, Wave wave) {
    // The output uses the phase before the step, so the first sample sounds at the starting phase
    // and hz affects the next one.
    const float p = phase_;
    phase_ += hz * (1.f / rate);
    // A step is below a cycle for any audible frequency; wholeBelow covers the rest.
    if (phase_ >= 1.f)
        phase_ -= phase_ < 2.f ? 1.f : wholeBelow(phase_);
    else if (phase_ < 0.f)
        phase_ -= wholeBelow(phase_);
    switch (wave) {
        case Wave::Sine:
            return sine(p);
        case Wave::Triangle:
            return 4.f * std::fabs(p - 0.5f) - 1.f;
        case Wave::Saw:
            return 2.f * p - 1.f;
        case Wave::Square:
            return p < 0.5f ? 1.f : -1.f;
    }
    return 0.f;
}

float adsr(float t, float attack, float decay, float sustain, float release, float noteLength) {
    auto held = [&](float u) {
        if (u < 0.f) return 0.f;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.f - (1.f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < noteLength) return held(t);
    const float r = t - noteLength;
    // The release falls from the level reached at noteLength, not from sustain: with attack 0.1
    // and noteLength 0.05 it starts at 0.5. A zero release returns 0 before the division.
    return r >= release ? 0.f : held(noteLength) * (1.f - r / release);
}

float strike(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float ramp(float t, float start, float end) {
    if (t <= start) return 0.f;
    if (t >= end) return 1.f;
    return 0.5f - 0.5f * std::cos(pi * (t - start) / (end - start));
}

Decay::Decay(float tau) : factor_(std::exp(-1.f / (tau * rate))) {}

// Each sample turns the phasor by w and shrinks it by r, so after n steps its imaginary part is
// r^n * sin(n * w).
Resonator::Resonator(float hz, float tau) {
    const float w = twoPi * hz / rate;
    const float r = std::exp(-1.f / (tau * rate));
    cr_ = r * std::cos(w);
    ci_ = r * std::sin(w);
}

void OnePole::setCutoff(float hz) {
    hz = std::clamp(hz, 1.f, rate * 0.45f);
    a_ = 1.f - std::exp(-twoPi * hz / rate);
}

void Biquad::set(Type type, float hz, float q, float gainDb) {
    // Staying below half the sample rate keeps sin(w) positive, so with a positive q alpha and a0
    // are positive too.
    hz = std::clamp(hz, 5.f, rate * 0.45f);
    const float w = twoPi * hz / rate;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.f * q);
    float b0, b1, b2, a0, a1, a2;
    switch (type) {
        case Type::Lowpass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Highpass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Bandpass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak:
        default: {
            // A multiplies the numerator and divides the denominator, so the gain at hz is A
            // squared; hence 40 rather than 20. For 6 dB, A is about 1.41 and the peak about 2.
            const float A = std::pow(10.f, gainDb / 40.f);
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
        }
    }
    // Scaling by a0 spares process() a division. The sample history is left alone, so a running
    // filter carries on.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

// At least one sample of delay, since process() takes the position modulo the line's size.
Echo::Echo(float delaySeconds, float feedback, float wet)
    : line_(std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * rate))),
      feedback_(feedback),
      wet_(wet) {}

float Echo::process(float x) {
    const float delayed = line_[pos_];
    // The slot is read before it is overwritten, so the delay equals the line's length. Damping
    // sits in the feedback path: the first echo is undamped and each later one duller.
    line_[pos_] = x + damp_.lowpass(delayed) * feedback_;
    pos_ = (pos_ + 1) % line_.size();
    return x + wet_ * delayed;
}

Reverb::Reverb(float size, float decay, float damping, float wet)
    : decay_(decay), damping_(damping), wet_(wet) {
    constexpr int combLengths[4] = {1116, 1188, 1277, 1356};
    constexpr int allpassLengths[2] = {556, 441};
    for (int i = 0; i < 4; ++i)
        combs_[i].buf.assign(std::max(1, static_cast<int>(combLengths[i] * size)), 0.f);
    for (int i = 0; i < 2; ++i)
        allpasses_[i].buf.assign(std::max(1, static_cast<int>(allpassLengths[i] * size)), 0.f);
}

float Reverb::process(float x) {
    const float in = x * 0.25f;
    float sum = 0.f;
    for (Line& c : combs_) {
        const float y = c.buf[c.pos];
        // A one-pole low-pass inside the comb's loop, so high frequencies die away faster as
        // damping_ grows; 0 leaves the loop unfiltered.
        c.store = y * (1.f - damping_) + c.store * damping_;
        c.buf[c.pos] = in + c.store * decay_;
        c.pos = c.pos + 1 == c.buf.size() ? 0 : c.pos + 1;
        sum += y;
    }
    for (Line& a : allpasses_) {
        const float b = a.buf[a.pos];
        // Must store before sum is replaced below, because the line takes the stage's input, not
        // its output.
        a.buf[a.pos] = sum + b * 0.5f;
        sum = b - sum;
        a.pos = a.pos + 1 == a.buf.size() ? 0 : a.pos + 1;
    }
    return x * (1.f - wet_ * 0.5f) + sum * wet_;
}

void normalize(std::span<float> samples, float peak) {
    float top = 0.f;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // Near silence is left as it is, which also avoids dividing by zero.
    if (top < 1e-9f) return;
    const float g = peak / top;
    for (float& s : samples) s *= g;
}

void fadeEdges(std::span<float> samples, float fadeIn, float fadeOut) {
    const std::size_t n = samples.size();
    // Fades longer than the clip are cut to its length, and where the two overlap both factors
    // apply. A length of 0 skips its loop and so the division.
    const auto in = std::min(n, static_cast<std::size_t>(fadeIn * rate));
    const auto out = std::min(n, static_cast<std::size_t>(fadeOut * rate));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void crossfadeLoop(std::span<float> samples, std::size_t loopLength, std::size_t crossfade) {
    for (std::size_t i = 0; i < crossfade && loopLength + i < samples.size(); ++i) {
        // Raised-cosine weights summing to 1: tonal material (identical on both sides)
        // keeps its level; noise dips at most 3 dB for a moment.
        const float u = static_cast<float>(i) / crossfade;  // 0 at the loop point, 1 when the head is itself
        const float head = 0.5f - 0.5f * std::cos(pi * u), tail = 1.f - head;
        // At i = 0 this is purely samples[loopLength], the natural successor of the loop's last
        // sample, so the jump back continues the waveform.
        samples[i] = samples[i] * head + samples[loopLength + i] * tail;
    }
}

}  // namespace engine::synth
