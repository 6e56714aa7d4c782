// Music: the menu's loop and the game-over sting.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {

using namespace synth;

void menuMusic(std::span<float> out, Noise& noise) {
    // Sixteen seconds in D minor, four bars of four seconds (Dm, Bb, Gm, A): a dark pad of
    // detuned saws through a slow low-pass, a heartbeat-slow low pulse, and a sparse
    // music-box line on top that echoes the night's own lullaby. The loop's overhang
    // carries the last chord's tail into the head.
    constexpr float kBar = 4.f;
    const float chords[4][3] = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
    std::vector<float> dry(out.size(), 0.f);
    Biquad padFilter(Biquad::Type::Lowpass, 700.f, 0.7f);
    std::vector<Osc> oscs(12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const int bar = static_cast<int>(t / kBar) % 4;
        const float inBar = std::fmod(t, kBar);
        // Each chord dips to half at the change of bar, the same on both sides of it, so the
        // change (and the loop's seam) never steps.
        const float edge = std::max(0.f, 1.f - std::min(inBar, kBar - inBar) / 0.6f);
        const float swell = 1.f - 0.5f * edge * edge;
        float pad = 0.f;
        for (int v = 0; v < 3; ++v) {
            const float hz = midiToHz(chords[bar][v]);
            pad += oscs[2 * v].next(hz * 0.997f, Wave::Saw) + oscs[2 * v + 1].next(hz * 1.003f, Wave::Saw);
        }
        padFilter.set(Biquad::Type::Lowpass, 500.f + 250.f * sine(t / 8.f), 0.7f);
        float sample = 0.18f * swell * padFilter.process(pad);
        // The pulse: a soft low D thump every second, the second beat of each pair quieter.
        const float beat = std::fmod(t, 1.f);
        const float thump = strike(beat, 0.005f, 0.12f) * (static_cast<int>(t) % 2 ? 0.5f : 0.8f);
        sample += 0.5f * thump * oscs[6].next(midiToHz(38.f) * (1.f + 0.5f * std::exp(-beat * 30.f)));
        sample += 0.01f * noise.pink();  // a breath of tape hiss
        dry[i] = sample;
    }
    const float melody[8] = {74, 77, 76, 74, 70, 69, 67, 69};
    for (int n = 0; n < 8; ++n) {
        const float start = 0.5f + 2.f * static_cast<float>(n);
        const float hz = midiToHz(melody[n]) * 0.993f;
        const auto first = static_cast<std::size_t>(start * rate);
        Resonator p1(hz, 0.9f), p2(2.f * hz, 0.3f), p3(5.4f * hz, 0.06f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(3.f * rate) && first + i < dry.size(); ++i) {
            const float click = std::min(1.f, static_cast<float>(i) * (2000.f / rate));
            dry[first + i] += 0.35f * click * (p1.next() + 0.3f * p2.next() + 0.1f * p3.next());
        }
    }
    Reverb hall(1.4f, 0.85f, 0.45f, 0.4f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hall.process(dry[i]);
}

void gameOverSting(std::span<float> out, Noise& noise) {
    // A low cluster struck hard (D, E flat, A flat an octave down: as far from rest as it
    // gets), a falling noise whoosh into it, then a long dark hall tail.
    const float cluster[4] = {38, 39, 44, 50};
    std::vector<Osc> oscs(8);
    OnePole whooshFilter(3000.f);
    Reverb hall(1.6f, 0.88f, 0.5f, 0.45f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float hit = strike(t - 0.25f, 0.004f, 0.9f) * (t >= 0.25f ? 1.f : 0.f);
        float s = 0.f;
        for (int v = 0; v < 4; ++v) {
            const float hz = midiToHz(cluster[v]) * (1.f - 0.04f * ramp(t, 0.25f, 2.5f));
            s += oscs[2 * v].next(hz, Wave::Saw) + 0.6f * oscs[2 * v + 1].next(hz * 2.01f, Wave::Square);
        }
        s *= 0.25f * hit;
        whooshFilter.setCutoff(4000.f * (1.f - ramp(t, 0.f, 0.3f)) + 200.f);
        const float whoosh = ramp(t, 0.f, 0.22f) * (1.f - ramp(t, 0.24f, 0.5f));
        s += 0.6f * whoosh * whooshFilter.lowpass(noise.white());
        out[i] = hall.process(saturate(1.4f * s));
    }
}

}  // namespace engine::clipgen
