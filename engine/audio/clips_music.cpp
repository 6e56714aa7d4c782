// Music: the menu's loop and the game-over sting.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {

using namespace synth;

void menuMusic(std::span<float> out, Noise& noise) {
    // Twenty seconds in D minor, five bars of four seconds (Dm, Bb, F, Gm, Am): a dark pad
    // of detuned saws through a slow low-pass and a heartbeat-slow low pulse. The music-box
    // line above it is its own loop of another length (menuMusicLine), so the two meet
    // differently each time round. The loop's overhang carries the last chord's tail into
    // the head. Everything that changes per sample is counted, not computed (no exp or
    // filter design per sample).
    constexpr int kBars = 5;
    constexpr std::size_t kBar = 4 * clipSampleRate, kBeat = clipSampleRate;
    const float chords[kBars][3] = {{50, 53, 57}, {46, 50, 53}, {45, 48, 53}, {43, 46, 50}, {45, 48, 52}};
    float hz[kBars][6];
    for (int b = 0; b < kBars; ++b)
        for (int v = 0; v < 3; ++v) {
            hz[b][2 * v] = midiToHz(chords[b][v]) * 0.997f;
            hz[b][2 * v + 1] = midiToHz(chords[b][v]) * 1.003f;
        }
    const float pulseHz = midiToHz(38.f);
    std::vector<float> dry(out.size(), 0.f);
    Biquad padFilter(Biquad::Type::Lowpass, 700.f, 0.7f);
    Osc oscs[7];
    Decay thump(0.12f), bend(1.f / 30.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const int bar = static_cast<int>(i / kBar) % kBars;
        const float inBar = static_cast<float>(i % kBar) / rate;
        // Each chord dips to half at the change of bar, the same on both sides of it, so the
        // change (and the loop's seam) never steps.
        const float edge = std::max(0.f, 1.f - std::min(inBar, 4.f - inBar) / 0.6f);
        const float swell = 1.f - 0.5f * edge * edge;
        float pad = 0.f;
        for (int v = 0; v < 6; ++v) pad += oscs[v].next(hz[bar][v], Wave::Saw);
        if (i % 32 == 0) padFilter.set(Biquad::Type::Lowpass, 500.f + 250.f * sine(t / 8.f), 0.7f);
        float sample = 0.18f * swell * padFilter.process(pad);
        // The pulse: a soft low D thump every second, the second beat of each pair quieter.
        if (i % kBeat == 0) thump = Decay(0.12f), bend = Decay(1.f / 30.f);
        const float accent = (i / kBeat) % 2 ? 0.5f : 0.8f;
        const float attack = std::min(1.f, static_cast<float>(i % kBeat) * (1.f / 220.f));  // 5 ms
        sample += 0.5f * accent * attack * thump.next() * oscs[6].next(pulseHz * (1.f + 0.5f * bend.next()));
        sample += 0.01f * noise.pink();  // a breath of tape hiss
        dry[i] = sample;
    }
    Reverb hall(1.4f, 0.85f, 0.45f, 0.4f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hall.process(dry[i]);
}

void menuMusicLine(std::span<float> out, Noise& /*noise*/) {
    // The menu's music-box line: seven bars of four seconds (28 s against the pad's 20, so
    // they line up again only after 140 s), sparse notes of the D minor pentatonic that sit
    // on every chord of the pad, tuned a little flat like the night's own lullaby. Rendered
    // round the loop: a note ringing past the end rings on into the head, and the hall is
    // run over the last seconds first, so its tail does too.
    struct Tine {
        float bar, beat, midi, velocity;
    };
    const Tine line[] = {
        {0, 0.5f, 74, 1.f},  {0, 1.5f, 77, 0.7f}, {0, 2.5f, 81, 0.8f}, {1, 0.5f, 79, 0.9f},
        {1, 2.f, 77, 0.6f},  {2, 1.f, 74, 0.9f},  {2, 2.f, 72, 0.7f},  {2, 3.f, 69, 0.8f},
        {3, 2.5f, 67, 0.6f}, {4, 0.5f, 69, 0.9f}, {4, 1.f, 72, 0.6f},  {4, 1.5f, 74, 0.8f},
        {4, 3.f, 77, 1.f},   {5, 0.5f, 74, 0.8f}, {5, 2.5f, 72, 0.6f}, {6, 1.f, 69, 0.9f},
        {6, 2.f, 67, 0.7f},  {6, 3.f, 62, 0.8f},
    };
    const std::size_t length = 28 * clipSampleRate;
    std::vector<float> dry(length, 0.f);
    for (const Tine& n : line) {
        const float hz = midiToHz(n.midi) * 0.993f;
        const auto first = static_cast<std::size_t>((4.f * n.bar + n.beat) * rate);
        Resonator p1(hz, 0.9f), p2(2.f * hz, 0.3f), p3(5.4f * hz, 0.06f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(3.f * rate); ++i) {
            const float click = std::min(1.f, static_cast<float>(i) * (2000.f / rate));
            dry[(first + i) % length] +=
                n.velocity * click * (p1.next() + 0.3f * p2.next() + 0.1f * p3.next());
        }
    }
    Reverb hall(1.4f, 0.85f, 0.45f, 0.45f);
    for (std::size_t i = length - static_cast<std::size_t>(4.f * rate); i < length; ++i) hall.process(dry[i]);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hall.process(dry[i % length]);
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
