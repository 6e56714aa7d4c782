// Generators of the food hazards' sounds: food hitting the hero, the turrets' warning
// and launch, the toilet, and the hero's mumbled phrases; see clip_names.h for what
// each sounds like. The phrases are a glottal buzz through gliding vowel formants, as
// the other voices are, but low and slurred: a tired man talking to himself.
#include <algorithm>
#include <cmath>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {
using namespace synth;
using BQ = Biquad::Type;

namespace {
struct Vowels {
    Biquad f1, f2;
    void set(float a, float b, float q = 5.f) {
        f1.set(BQ::Bandpass, a, q);
        f2.set(BQ::Bandpass, b, q);
    }
    float process(float x) { return f1.process(x) + 0.5f * f2.process(x); }
};

// A mumbled phrase: syllables at rate per second on a pitch contour (f0 at the start
// and the end), vowels walked from a table with the given stride.
void mumble(std::span<float> out, Noise& noise, float syllablesPerSecond, float f0Start, float f0End,
            int stride) {
    const float vowels[][2] = {{700, 1150}, {350, 2000}, {550, 900}, {450, 1050}, {600, 1700}, {320, 800}};
    Osc glottis;
    Vowels tract;
    OnePole chest(900.f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float syl = t * syllablesPerSecond;
        const int k = static_cast<int>(syl);
        const float u = syl - static_cast<float>(k);
        const auto& a = vowels[(k * stride + 1) % 6];
        const auto& b = vowels[(k * stride + stride + 1) % 6];
        if (i % 64 == 0) tract.set(a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u);
        const float f0 =
            f0Start + (f0End - f0Start) * (t / length) + 4.f * sine(4.f * t) + 2.f * noise.white();
        const float sylEnv = std::pow(std::sin(pi * u), 0.6f) * (k % 4 == 3 ? 0.45f : 1.f);
        const float env = sylEnv * ramp(t, 0.f, 0.04f) * (1.f - ramp(t, length - 0.25f, length));
        const float s = tract.process(glottis.next(f0, Wave::Saw) * env + 0.05f * noise.white() * env);
        out[i] = saturate(2.5f * chest.lowpass(s) + 0.6f * s);
    }
}

// A fart: a low buzzing flutter whose pitch sags, with wet noise in the flaps.
void fart(std::span<float> out, Noise& noise, float f0, float sag, float flutterHz) {
    Osc buzz;
    Biquad body(BQ::Lowpass, 420.f, 1.2f), wet(BQ::Bandpass, 700.f, 1.f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float hz = f0 - sag * (t / length) + 12.f * noise.white();
        const float flutter = 0.55f + 0.45f * sine(flutterHz * t + 0.3f * noise.white());
        const float env = ramp(t, 0.f, 0.02f) * (1.f - ramp(t, length * 0.7f, length));
        const float s =
            body.process(buzz.next(hz, Wave::Square) * flutter) + 0.25f * wet.process(noise.white());
        out[i] = saturate(3.f * s * env);
    }
}
}  // namespace

void pieSplat(std::span<float> out, Noise& noise) {
    // A soft thud of dough with a wet squelch of filling spreading after it.
    Osc thud;
    Biquad squelch(BQ::Bandpass, 800.f, 1.5f), crust(BQ::Lowpass, 1500.f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float hit = strike(t, 0.002f, 0.05f);
        if (i % 128 == 0) squelch.set(BQ::Bandpass, 1200.f - 700.f * ramp(t, 0.f, 0.3f), 1.5f);
        const float s = hit * (thud.next(90.f - 30.f * t) + 0.6f * crust.process(noise.white())) +
                        strike(t - 0.02f, 0.01f, 0.12f) * 1.2f * squelch.process(noise.white());
        out[i] = saturate(2.f * s);
    }
}

void teaSplash(std::span<float> out, Noise& noise) {
    // A china cup clinks on the hero and its tea splashes and drips off.
    Resonator c1(2350.f, 0.12f), c2(3710.f, 0.08f), c3(5230.f, 0.05f);
    Biquad splash(BQ::Bandpass, 1800.f, 0.9f), drip(BQ::Bandpass, 1100.f, 8.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float clink = strike(t, 0.001f, 0.2f) * (c1.next() + 0.6f * c2.next() + 0.4f * c3.next());
        const float wave = strike(t - 0.01f, 0.02f, 0.15f) * splash.process(noise.white());
        const float drops = (noise.white() > 0.9993f ? 1.f : 0.f) * ramp(t, 0.2f, 0.3f);
        out[i] = 0.5f * clink + wave + 3.f * drip.process(drops);
    }
}

void cucumberThud(std::span<float> out, Noise& noise) {
    // A hard green cucumber knocks on the hero, and the belly answers with a gurgle.
    Osc knock, gut;
    Biquad woody(BQ::Bandpass, 650.f, 4.f), bubbles(BQ::Bandpass, 300.f, 3.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float hit = strike(t, 0.001f, 0.04f) * (knock.next(180.f) + woody.process(noise.white()));
        const float g = ramp(t, 0.25f, 0.35f) * (1.f - ramp(t, 0.75f, 0.9f));
        if (i % 256 == 0) bubbles.set(BQ::Bandpass, 180.f + 220.f * (noise.white() * 0.5f + 0.5f), 3.f);
        const float gurgle =
            g * (0.6f * gut.next(70.f + 40.f * sine(9.f * t)) + bubbles.process(noise.white()));
        out[i] = saturate(2.f * (hit + 0.7f * gurgle));
    }
}

void fartShort(std::span<float> out, Noise& noise) {
    fart(out, noise, 120.f, 40.f, 31.f);
}

void fartLong(std::span<float> out, Noise& noise) {
    fart(out, noise, 95.f, 45.f, 23.f);
}

void heroGrumble(std::span<float> out, Noise& noise) {
    mumble(out, noise, 3.5f, 118.f, 96.f, 5);
}

void heroGroan(std::span<float> out, Noise& noise) {
    // One long drawn-out vowel that sags: tired of being pelted with food.
    Osc glottis;
    Vowels tract;
    tract.set(620.f, 1000.f, 4.f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float f0 = 132.f - 40.f * ramp(t, 0.2f, length) + 5.f * sine(5.f * t) + 2.f * noise.white();
        const float env = ramp(t, 0.f, 0.15f) * (1.f - ramp(t, length - 0.5f, length));
        out[i] = saturate(3.f * tract.process(glottis.next(f0, Wave::Saw) * env));
    }
}

void heroMutter(std::span<float> out, Noise& noise) {
    mumble(out, noise, 5.f, 104.f, 122.f, 7);
}

void turretBeep(std::span<float> out, Noise&) {
    // A short square beep through a tiny speaker: the camera's warning.
    Osc beep;
    Biquad speaker(BQ::Bandpass, 1900.f, 2.f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float env = ramp(t, 0.f, 0.005f) * (1.f - ramp(t, length - 0.03f, length));
        out[i] = speaker.process(beep.next(1760.f, Wave::Square)) * env;
    }
}

void turretThrow(std::span<float> out, Noise& noise) {
    // A pneumatic puff and a servo's whirr as the camera lobs its food.
    Osc servo;
    Biquad air(BQ::Bandpass, 2500.f, 0.8f);
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float puff = strike(t, 0.003f, 0.06f) * air.process(noise.white());
        const float whirr =
            0.15f * servo.next(420.f - 200.f * (t / length), Wave::Saw) * (1.f - ramp(t, 0.1f, length));
        out[i] = saturate(2.f * (puff + whirr));
    }
}

}  // namespace engine::clipgen
