// Generators of the looping ambience clips; see clip_names.h for what each sounds like.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {
using namespace synth;
using BQ = Biquad::Type;

void ambientDrone(std::span<float> out, Noise& noise) {
    // A1 with a detuned pair, a minor second and a tritone above, beating slowly;
    // a low-pass breathing on an 8 s cycle, so the loop lands where it started.
    const float voices[][2] = {
        {55.f, 0.5f}, {55.25f, 0.5f}, {58.27f, 0.18f}, {77.78f, 0.22f}, {110.125f, 0.2f}};
    Osc osc[5];
    Biquad lp(BQ::Lowpass, 300.f, 0.9f);
    Reverb hall(1.6f, 0.88f, 0.4f, 0.5f);
    OnePole rumble(60.f);
    float swell = 0.5f;  // follows the 8 s cycle, a step every 64 samples
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        float s = 0.f;
        for (int v = 0; v < 5; ++v) s += voices[v][1] * osc[v].next(voices[v][0], Wave::Saw);
        if (i % 64 == 0) {
            swell = 0.5f + 0.5f * sine(t / 8.f);
            lp.set(BQ::Lowpass, 140.f + 420.f * swell * swell, 1.2f);
        }
        s = lp.process(s) * (0.6f + 0.4f * swell);
        s += 2.f * rumble.lowpass(noise.brown());
        out[i] = hall.process(s);
    }
}

void rain(std::span<float> out, Noise& noise) {
    Biquad hp(BQ::Highpass, 500.f, 0.7f), lp(BQ::Lowpass, 7000.f, 0.7f);
    OnePole low(200.f);
    Biquad drop;
    float dropEnv = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = 0.35f * lp.process(hp.process(noise.pink())) + 0.3f * low.lowpass(noise.brown());
        if (noise.white() > 0.9965f) {  // about 75 drops a second
            // One filter and one envelope serve all drops: a new drop retunes the band and
            // replaces whatever is left of the previous one.
            drop.set(BQ::Bandpass, noise.uniform(1500.f, 5000.f), 3.f);
            dropEnv = noise.uniform(0.3f, 1.f);
        }
        dropEnv *= 0.996f;
        // The envelope shapes the filter's input, so the band can ring on after the burst. Until
        // the first drop it is zero and the still untuned filter is fed only zeros.
        s += 0.5f * drop.process(noise.white() * dropEnv);
        out[i] = s;
    }
}

void wind(std::span<float> out, Noise& noise) {
    Biquad body, whistle;
    float gust = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Gusts of 11, 3.7 and 1.4 s: whole cycles of the 11 s loop, so its seam falls mid-gust
        // as smoothly as anywhere else. They change slowly: a step every 32 samples.
        if (i % 32 == 0) {
            const float t = at(i);
            gust = 0.55f + 0.25f * sine(t / 11.f) + 0.15f * sine(3.f * t / 11.f + 0.3f) +
                   0.05f * sine(8.f * t / 11.f);
            body.set(BQ::Bandpass, 250.f + 700.f * gust, 0.8f);
            whistle.set(BQ::Bandpass, 600.f + 500.f * gust, 25.f);
        }
        const float n = noise.white();
        out[i] = gust * gust * (0.8f * body.process(noise.pink()) + 0.9f * whistle.process(n) * gust);
    }
}

void lightBuzz(std::span<float> out, Noise& noise) {
    // 100 Hz hum with odd-rich harmonics, driven into saturation, and an unsteady arc
    // crackle. 2 s hold a whole number of 50 Hz cycles.
    // One cycle of the saturated hum is 441 samples: made once, then read round.
    constexpr std::size_t kCycle = clipSampleRate / 100;
    float cycle[kCycle];
    for (std::size_t i = 0; i < kCycle; ++i) {
        float hum = 0.f;
        for (int h = 1; h <= 6; ++h) hum += sine(100.f * h * at(i)) / static_cast<float>(h);
        cycle[i] = saturate(2.5f * hum);
    }
    Biquad crackleBand(BQ::Bandpass, 3000.f, 1.f);
    float flicker = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float hum = cycle[i % kCycle];
        if (noise.white() > 0.9995f) flicker = 1.f;
        flicker *= 0.9993f;
        out[i] =
            0.5f * hum * (0.8f + 0.2f * sine(t * 0.5f)) + 0.4f * flicker * crackleBand.process(noise.white());
    }
}

void tvStatic(std::span<float> out, Noise& noise) {
    Biquad lp(BQ::Lowpass, 9000.f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float flutter = 0.85f + 0.15f * sine(60.f * t) + 0.1f * noise.white();
        // The 15734 Hz tone is added after the 9 kHz low-pass, which would otherwise weaken it. It
        // and the 60 Hz flutter complete whole cycles in any whole number of seconds.
        out[i] = 0.7f * lp.process(noise.white()) * flutter + 0.03f * sine(15734.f * t);
    }
}

void stoveCrackle(std::span<float> out, Noise& noise) {
    OnePole roar(180.f);
    Biquad pop;
    float popEnv = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // 0.75 and 1.75 Hz make 3 and 7 whole cycles in 4 s, so the flame level repeats every 4 s;
        // it stays between 0.2 and 1.
        const float flame = 0.6f + 0.25f * sine(t * 0.75f) + 0.15f * sine(t * 1.75f + 0.4f);
        float s = 1.5f * flame * roar.lowpass(noise.brown());
        if (noise.white() > 0.9993f) {
            pop.set(BQ::Bandpass, noise.uniform(800.f, 4000.f), 2.f);
            popEnv = noise.uniform(0.2f, 1.f);
        }
        // Halves in about 99 samples, which makes a pop a short snap; a new pop overwrites the
        // envelope of the last.
        popEnv *= 0.993f;
        s += 2.5f * pop.process(noise.white() * popEnv);
        out[i] = s;
    }
}

void breathing(std::span<float> out, Noise& noise) {
    // Inhale from 0.1 to 1.5 s (higher, thinner), exhale from 1.9 to 3.6 s (lower, with rasp).
    Biquad in1(BQ::Bandpass, 1300.f, 2.f), in2(BQ::Bandpass, 2600.f, 3.f);
    Biquad ex1(BQ::Bandpass, 700.f, 1.5f), ex2(BQ::Bandpass, 1800.f, 3.f);
    Osc rasp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One breath takes 4 s. Both envelopes are zero from 3.6 s to the wrap and up to 0.1 s
        // after it, so the jump in t is not heard.
        const float t = std::fmod(at(i), 4.f);
        const float inhale = ramp(t, 0.1f, 0.7f) * (1.f - ramp(t, 1.0f, 1.5f));
        const float exhale = ramp(t, 1.9f, 2.3f) * (1.f - ramp(t, 2.6f, 3.6f));
        const float n = noise.white();
        float s = inhale * (0.8f * in1.process(n) + 0.4f * in2.process(n));
        // The oscillator runs through the inhale and the pauses as well, so its phase stays
        // continuous. Only the lower exhale band receives this voiced part.
        const float voiced =
            0.15f * rasp.next(85.f + 5.f * sine(3.f * t), Wave::Saw) * (0.6f + 0.4f * noise.white());
        s += exhale * (1.0f * ex1.process(n + voiced) + 0.4f * ex2.process(n));
        out[i] = s;
    }
}

void heartbeat(std::span<float> out, Noise& noise) {
    OnePole lp(120.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = std::fmod(at(i), 1.f);
        auto beat = [&](float start, float hz, float gain) {
            const float u = t - start;
            // Before its start a beat must be silent, as u is negative there and the strike and
            // phase formulas are meant for time since the hit.
            if (u < 0.f) return 0.f;
            // The phase is zero at the hit, so the sine starts without a step. Its derivative, hz
            // - 30u, is the pitch: a 62 Hz beat has dropped to 59 Hz after 0.1 s.
            return gain * strike(u, 0.004f, 0.05f) * sine(hz * u - 15.f * u * u);
        };
        out[i] = beat(0.02f, 62.f, 1.f) + beat(0.30f, 75.f, 0.7f) +
                 0.3f * lp.lowpass(noise.white()) *
                     (strike(t - 0.02f, 0.004f, 0.03f) + strike(t - 0.30f, 0.004f, 0.03f));
    }
}

void musicBox(std::span<float> out, Noise& /*noise*/) {
    // A lullaby in A minor, eighth notes of 0.3 s; 24 of them fill the 7.2 s loop.
    const float melody[24] = {69, 72, 76, 81, 80, 76, 72, 71, 69, 72, 76, 74,
                              72, 71, 68, 71, 69, 76, 74, 72, 71, 69, 68, 69};
    std::vector<Note> notes;
    for (int n = 0; n < 24; ++n) notes.push_back({0.3f * n, 0.3f, melody[n], n % 4 == 0 ? 1.f : 0.75f});
    const float bass[4] = {57, 53, 52, 57};
    // Four bass notes 1.8 s apart span the same 7.2 s as the melody, so both parts wrap together.
    for (int b = 0; b < 4; ++b) notes.push_back({1.8f * b, 1.2f, bass[b], 0.45f});
    // Tines: an inharmonic comb, upper partials dying fast; tuned a little flat, like a tired spring.
    std::vector<float> dry(out.size(), 0.f);
    for (const Note& n : notes) {
        // The factor 0.991 is about 16 cents flat: A at 440 Hz becomes roughly 436 Hz.
        const float hz = midiToHz(n.midi) * 0.991f;
        const auto first = static_cast<std::size_t>(n.start * rate);
        Resonator p1(hz, 0.7f), p2(2.f * hz, 0.25f), p3(5.4f * hz, 0.05f);
        // Notes ring for up to 3 s whatever length is stored, overlapping by addition. The second
        // condition cuts off a tail, or skips a whole note, that lies beyond the buffer.
        for (std::size_t i = 0; i < static_cast<std::size_t>(3.f * rate) && first + i < dry.size(); ++i) {
            // A linear fade-in of 0.5 ms, so a resonator does not start with a step.
            const float click = std::min(1.f, static_cast<float>(i) * (2000.f / rate));
            dry[first + i] += n.velocity * click * (p1.next() + 0.35f * p2.next() + 0.12f * p3.next());
        }
    }
    // The reverb needs a second pass in time order, because the notes above are written one after
    // another and reach back over the same samples.
    Reverb room(0.9f, 0.8f, 0.5f, 0.35f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = room.process(dry[i]);
    }
}

void phoneRing(std::span<float> out, Noise& /*noise*/) {
    // Two bell domes struck alternately by a clapper at 20 Hz for 2 s, then 2 s of silence.
    std::vector<Note> strikes;
    for (int k = 0; k < 40; ++k) strikes.push_back({0.05f * k, 0.05f, k % 2 ? 86.f : 85.f, 1.f});
    // The ring starts again at 4 s, one full period later. In a buffer longer than 4 s the excess
    // then matches the head; in a shorter one the bound below drops these strikes.
    for (int k = 0; k < 40; ++k) strikes.push_back({4.f + 0.05f * k, 0.05f, k % 2 ? 86.f : 85.f, 1.f});
    for (const Note& n : strikes) {
        const float hz = midiToHz(n.midi);
        const auto first = static_cast<std::size_t>(n.start * rate);
        Resonator p1(hz, 0.12f), p2(2.76f * hz, 0.028f), p3(5.4f * hz, 0.12f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.45f * rate) && first + i < out.size(); ++i) {
            const float click = std::min(1.f, static_cast<float>(i) * (1000.f / rate));
            // Adds to out directly, so the buffer must be zeroed on entry. Strikes 0.05 s apart
            // ringing for 0.45 s overlap about nine deep.
            out[first + i] += click * (p1.next() + 0.5f * p2.next() + 0.25f * p3.next());
        }
    }
    // Saturates the finished sum; applied per strike it would not limit the overlapping ones.
    for (float& s : out) s = saturate(1.5f * s);
}

}  // namespace engine::clipgen
