// Generators of voices, creatures and body sounds; see clip_names.h for what each
// sounds like. Voices are a glottal source (a jittered sawtooth) through formant
// band-passes, the way a vocal tract shapes a buzz into vowels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {
using namespace synth;
using BQ = Biquad::Type;

namespace {
// Three band-passes side by side, all fed the same input and summed with falling weights, so the
// lowest formant carries the vowel and the upper two colour it. One q serves all three; a lower q
// widens the bands and blurs the vowel.
struct Formants {
    Biquad f1, f2, f3;
    void set(float a, float b, float c, float q = 6.f) {
        f1.set(BQ::Bandpass, a, q);
        f2.set(BQ::Bandpass, b, q);
        f3.set(BQ::Bandpass, c, q);
    }
    float process(float x) { return f1.process(x) + 0.6f * f2.process(x) + 0.3f * f3.process(x); }
};
}  // namespace

void phoneMessage(std::span<float> out, Noise& noise) {
    // Syllables at about 4.5 a second, each gliding between vowel formants, with a
    // falling intonation per phrase; then squeezed through a telephone band.
    const float vowels[][2] = {{730, 1090}, {270, 2290}, {570, 840}, {440, 1020}, {530, 1840}, {300, 870}};
    Osc glottis;
    Formants tract;
    Biquad hp(BQ::Highpass, 320.f, 0.7f), lp(BQ::Lowpass, 3200.f, 0.7f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float syl = t * 4.5f;
        const int k = static_cast<int>(syl);
        const float u = syl - static_cast<float>(k);
        // 7 leaves 1 when divided by 6, so the table is walked row by row from row 3. b is the row
        // that a takes at k + 1, which keeps the glide unbroken across syllables: k = 0 goes from
        // 440/1020 to 530/1840, and k = 1 sets out from there.
        const auto& a = vowels[(k * 7 + 3) % 6];
        const auto& b = vowels[(k * 7 + 10) % 6];
        // Retuned every 64 samples to spare a filter design per sample. i = 0 passes the test, so
        // the tract is tuned before its first use.
        if (i % 64 == 0) tract.set(a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, 2500.f);
        const float phrase = std::fmod(t, 1.5f);
        // The pitch falls 25 Hz a second, from 135 Hz to about 97 Hz when the 1.5 s phrase ends,
        // then starts again at 135.
        const float f0 = 135.f - 25.f * phrase + 6.f * sine(5.f * t) + 2.f * noise.white();
        const float voiced = glottis.next(f0, Wave::Saw);
        // The sine is zero at both ends of a syllable, so the drop to 0.3 on every fifth one
        // changes the level in silence and cannot click.
        const float sylEnv = std::sin(pi * u) * (k % 5 == 4 ? 0.3f : 1.f);
        // Full level until 1.25 s into the phrase, silent from 1.3 to 1.45 s, and open again at
        // 1.5 s, when the next phrase starts.
        const float pause = 1.f - ramp(phrase, 1.25f, 1.3f) * (1.f - ramp(phrase, 1.45f, 1.5f));
        const float env = sylEnv * pause * (1.f - ramp(t, length - 0.2f, length));
        // The breath is weighted by 1 - sylEnv, so it fills the dips between syllables and is
        // hushed only by the pause.
        const float s = tract.process(voiced * env + 0.08f * noise.white() * (1.f - sylEnv) * pause);
        out[i] = saturate(2.f * lp.process(hp.process(s)));
    }
}

void growl(std::span<float> out, Noise& noise) {
    Osc glottis;
    Formants tract;
    tract.set(380.f, 850.f, 2300.f, 3.f);
    OnePole roughness(40.f);
    Reverb cave(1.3f, 0.8f, 0.5f, 0.3f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // Rises from 58 to 72 Hz in 0.6 s, then sinks to 62 Hz at the end. The clip must be longer
        // than 0.9 s, or the second ramp would end before it starts.
        const float f0 =
            58.f + 14.f * ramp(t, 0.f, 0.6f) - 10.f * ramp(t, 0.9f, length) + 6.f * noise.white();
        // A 40 Hz low-pass leaves little of white noise, hence the gain of 8. The 0.5 is a floor
        // that keeps the buzz sounding when the slow noise crosses zero.
        const float rough = 0.5f + 1.5f * std::fabs(roughness.lowpass(noise.white()) * 8.f);
        const float src = glottis.next(f0, Wave::Saw) * rough + 0.4f * noise.brown();
        const float env = ramp(t, 0.f, 0.25f) * (1.f - ramp(t, length - 0.6f, length));
        out[i] = cave.process(saturate(3.f * tract.process(src) * env));
    }
}

void scream(std::span<float> out, Noise& noise) {
    // A shrill voice with a wide wobbling vibrato, ring-modulated a little off so it
    // sounds not quite human.
    Osc a, b;
    Formants tract;
    tract.set(1100.f, 2600.f, 3600.f, 4.f);
    Reverb hall(1.4f, 0.82f, 0.3f, 0.35f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float f0 = 820.f + 380.f * ramp(t, 0.f, 0.25f) - 200.f * ramp(t, 0.8f, length) +
                         60.f * sine(7.3f * t) + 25.f * noise.white();
        // 1.507 just misses a pure fifth. At f0 = 1200 the third harmonic of a is 3600 Hz and the
        // second of b about 3617 Hz, so they beat roughly 17 times a second.
        const float voice = a.next(f0, Wave::Saw) + 0.5f * b.next(f0 * 1.507f, Wave::Saw);
        // Swings between 0.4 and 1, so the voice itself stays audible beneath the sidebands 233 Hz
        // to either side of each partial.
        const float ring = 0.7f + 0.3f * sine(233.f * t);
        const float env = ramp(t, 0.f, 0.05f) * (1.f - ramp(t, length - 0.5f, length));
        const float s = tract.process(voice * ring + 0.3f * noise.white());
        out[i] = hall.process(saturate(2.5f * s * env));
    }
}

void jumpscare(std::span<float> out, Noise& noise) {
    // A stab of clustered minor seconds and tritones, a noise blast, a falling sub and
    // a screech on top; all driven hard, then a big room.
    const float cluster[] = {36, 37, 42, 48, 49, 54, 60, 61, 66};
    Osc osc[9], sub, screech;
    Biquad lp(BQ::Lowpass, 5000.f, 0.8f), blast(BQ::Lowpass, 6000.f, 0.7f);
    Reverb hall(1.8f, 0.86f, 0.35f, 0.4f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        float chord = 0.f;
        // Each note is tuned 0.3% sharper than the one before, up to 2.4% on the last, so the
        // octaves in the cluster grate instead of fusing.
        for (int k = 0; k < 9; ++k)
            chord += osc[k].next(midiToHz(cluster[k]) * (1.f + 0.003f * k), Wave::Saw);
        const float hit = strike(t, 0.003f, 0.45f);
        // The cutoff follows the hit, so the chord darkens as it dies: hit = 0.5 gives 3600 Hz,
        // and 600 Hz is the floor.
        if (i % 64 == 0) lp.set(BQ::Lowpass, 600.f + 6000.f * hit, 0.9f);
        float s = 0.35f * lp.process(chord) * (0.3f + 0.7f * hit);
        s += 1.5f * blast.process(noise.white()) * strike(t, 0.002f, 0.2f);
        // The sub drops from 90 Hz towards 30 Hz; at 0.3 s it is near 52 Hz.
        s += 0.8f * sub.next(30.f + 60.f * std::exp(-t / 0.3f)) * strike(t, 0.01f, 0.6f);
        // With no constant part in the modulator, the screech's own pitch vanishes into sums and
        // differences, such as 2573 and 2227 Hz around 2400.
        s += 0.5f * screech.next(2400.f + 300.f * sine(11.f * t), Wave::Saw) * sine(173.f * t) *
             strike(t - 0.05f, 0.05f, 0.35f);
        const float env = 1.f - ramp(t, length - 0.4f, length);
        // The fade comes after saturate, so it lowers the level without easing the distortion.
        out[i] = hall.process(saturate(2.5f * s) * env);
    }
}

void eat(std::span<float> out, Noise& noise) {
    Biquad crunch(BQ::Bandpass, 2200.f, 1.2f), mouth(BQ::Lowpass, 400.f, 0.7f);
    float grain = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float bite = std::fmod(t, 0.27f);
        const float env = strike(bite - 0.01f, 0.005f, 0.06f);
        // A new grain replaces the old one instead of adding to it, so the level never exceeds 1.
        // At 0.99 a sample it halves in about 69 samples, which makes separate crackles.
        if (noise.white() > 0.985f) grain = noise.uniform(0.2f, 1.f);
        grain *= 0.99f;
        // The soft chew follows the crunch of the same bite by about 0.11 s.
        const float chew = mouth.process(noise.white()) * strike(bite - 0.12f, 0.03f, 0.05f);
        out[i] = crunch.process(noise.white() * grain) * env + 0.8f * chew;
    }
}

void drink(std::span<float> out, Noise& noise) {
    // Three gulps: a rising bloop as the throat opens, over a thin liquid bed.
    Osc bloop;
    Biquad liquid(BQ::Bandpass, 900.f, 1.5f);
    OnePole throat(300.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // The 0.2 s offset makes the gulps begin near 0.13, 0.46 and 0.79 s; the fade below
        // silences everything from 1 s on, so a fourth is not heard.
        const float g = std::fmod(t + 0.2f, 0.33f);
        const float hz = 280.f + 500.f * std::min(g / 0.05f, 1.f);
        const float gulp = strike(g - 0.01f, 0.004f, 0.045f);
        const float s = gulp * bloop.next(hz) + 0.6f * throat.lowpass(noise.white()) * gulp +
                        0.08f * liquid.process(noise.white());
        out[i] = s * (1.f - ramp(t, 0.85f, 1.f));
    }
}

void vomit(std::span<float> out, Noise& noise) {
    // A retch (voiced, strained, rising), then a wet splatter of many small lumps.
    Osc glottis;
    Formants tract;
    tract.set(600.f, 1000.f, 2400.f, 3.f);
    Biquad splash(BQ::Bandpass, 500.f, 1.f), lump;
    float lumpEnv = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float retchEnv = ramp(t, 0.f, 0.1f) * (1.f - ramp(t, 0.45f, 0.6f));
        const float f0 = 90.f + 80.f * ramp(t, 0.f, 0.5f) + 10.f * noise.white();
        float s = retchEnv * tract.process(glottis.next(f0, Wave::Saw) * (0.6f + 0.6f * noise.white()) +
                                           0.5f * noise.white());
        // Overlaps the end of the retch by 50 ms. The max holds the decay at 1 until 0.6 s;
        // without it the exponential would exceed 1 during the ramp.
        const float splat = ramp(t, 0.55f, 0.6f) * std::exp(-std::max(0.f, t - 0.6f) / 0.35f);
        // Each lump retunes the one shared band and restarts its envelope, cutting off the lump
        // before. Until the first arrives lumpEnv is 0, so the untuned filter is fed only silence.
        if (noise.white() > 0.998f) {
            lump.set(BQ::Bandpass, noise.uniform(200.f, 900.f), 3.f);
            lumpEnv = noise.uniform(0.3f, 1.f);
        }
        lumpEnv *= 0.997f;
        s += splat * (0.8f * splash.process(noise.white()) + 1.2f * lump.process(noise.white() * lumpEnv));
        out[i] = saturate(2.f * s);
    }
}

void dogBark(std::span<float> out, Noise& noise) {
    // A dog far off across the fields: two rough barks, the second answering the first,
    // dulled by the distance and thrown back by the houses.
    const float barks[3][2] = {{0.05f, 1.f}, {0.42f, 0.85f}, {1.05f, 0.6f}};
    Osc glottis;
    Formants tract;
    tract.set(650.f, 1350.f, 2700.f, 4.f);
    std::vector<float> dry(out.size(), 0.f);
    // Each row is a start in seconds and a gain. The barks go into a dry buffer first, so that the
    // filter, echo and reverb below run on through the gaps and carry the tails.
    for (const auto& b : barks) {
        const auto first = static_cast<std::size_t>(b[0] * rate);
        const auto count = static_cast<std::size_t>(0.19f * rate);
        for (std::size_t i = 0; i < count && first + i < dry.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float f0 = 540.f - 900.f * t + 30.f * noise.white();
            const float env = strike(t, 0.012f, 0.06f);
            const float src = glottis.next(f0, Wave::Saw) + 0.5f * noise.white();
            // The envelope sits outside saturate, so a bark stays equally rough as it fades.
            dry[first + i] += b[1] * env * saturate(2.5f * tract.process(src));
        }
    }
    Biquad distance(BQ::Lowpass, 1700.f, 0.7f);
    Echo houses(0.31f, 0.35f, 0.5f);
    Reverb air(1.6f, 0.85f, 0.6f, 0.5f);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = air.process(houses.process(distance.process(dry[i])));
}

}  // namespace engine::clipgen
