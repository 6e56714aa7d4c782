// Generators of the sounds a player learns to read (a knock at a door, steps coming
// nearer, a tap on the window, the music box running down) and of the quiet beds under a
// night (a room's tone, night insects, timbers settling); see clip_names.h.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {
using namespace synth;
using BQ = Biquad::Type;

namespace {
// A struck body: a decaying sine that sags in pitch as it dies, by a phasor (no exp or
// sin per sample). Starts at `start` seconds into out.
void addThump(std::span<float> out, float start, float hz, float tau, float gain) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(6.f * tau * rate);
    Decay env(tau);
    Osc osc;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float sag = 1.f - 0.2f * std::min(1.f, static_cast<float>(i) / (4.f * tau * rate));
        const float attack = std::min(1.f, static_cast<float>(i) * (1.f / 88.f));  // 2 ms
        out[first + i] += gain * attack * env.next() * osc.next(hz * sag);
    }
}

// A burst of noise through a band, decaying with tau: the crack of a knuckle, a heel's scuff.
void addBurst(std::span<float> out, Noise& noise, float start, float hz, float q, float tau, float gain) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(6.f * tau * rate);
    Biquad band(BQ::Bandpass, hz, q);
    Decay env(tau);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
        out[first + i] += gain * band.process(noise.white() * env.next());
}

// Tine or glass partials ringing from `start`: each {ratio to hz, tau, gain}.
struct Partial {
    float ratio, tau, gain;
};
void addRing(std::span<float> out, float start, float hz, std::span<const Partial> partials, float gain,
             float seconds) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    std::vector<Resonator> ring;
    for (const Partial& p : partials) ring.emplace_back(hz * p.ratio, p.tau);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float click = std::min(1.f, static_cast<float>(i) * (1.f / 22.f));  // 0.5 ms
        float s = 0.f;
        for (std::size_t k = 0; k < ring.size(); ++k) s += partials[k].gain * ring[k].next();
        out[first + i] += gain * click * s;
    }
}

void roomEcho(std::span<float> out, float size, float decay, float wet) {
    Reverb room(size, decay, 0.4f, wet);
    for (float& s : out) s = room.process(s);
}
}  // namespace

void knock(std::span<float> out, Noise& noise) {
    // Three knuckle raps on a panelled door: the panel's hollow body and the rap's crack,
    // the last one a little harder, in a small hall.
    const float at[3] = {0.02f, 0.24f, 0.45f};
    for (int k = 0; k < 3; ++k) {
        const float hard = k == 2 ? 1.25f : 1.f;
        addThump(out, at[k], 165.f - 8.f * k, 0.035f, 1.2f * hard);
        addThump(out, at[k], 330.f, 0.015f, 0.4f * hard);
        addBurst(out, noise, at[k], 900.f, 1.5f, 0.008f, 2.5f * hard);
    }
    roomEcho(out, 0.9f, 0.7f, 0.3f);
}

void heavySteps(std::span<float> out, Noise& noise) {
    // Four slow, heavy steps on old boards, the second and fourth creaking under the weight.
    for (int k = 0; k < 4; ++k) {
        const float t = 0.04f + 0.58f * static_cast<float>(k) + 0.03f * (k % 2);
        addThump(out, t, 62.f, 0.07f, 1.5f);
        addBurst(out, noise, t, 240.f, 2.5f, 0.05f, 2.2f);
        addBurst(out, noise, t + 0.05f, 1800.f, 1.f, 0.01f, 0.5f);
        if (k % 2) addBurst(out, noise, t + 0.12f, 1100.f, 14.f, 0.12f, 1.1f);
    }
    roomEcho(out, 1.3f, 0.8f, 0.35f);
}

void glassTap(std::span<float> out, Noise& noise) {
    // A fingernail tapping a window pane three times, then drawn slowly across it.
    const Partial pane[] = {{1.f, 0.05f, 1.f}, {1.68f, 0.035f, 0.6f}, {2.31f, 0.025f, 0.4f}};
    const float taps[3] = {0.02f, 0.2f, 0.52f};
    for (float t : taps) {
        addRing(out, t, 2150.f, pane, 0.9f, 0.3f);
        addBurst(out, noise, t, 5000.f, 1.2f, 0.003f, 1.5f);
    }
    Biquad scrape;
    for (std::size_t i = static_cast<std::size_t>(0.75f * rate); i < out.size(); ++i) {
        const float t = at(i);
        const float u = std::clamp((t - 0.75f) / 0.6f, 0.f, 1.f);
        if (i % 32 == 0) scrape.set(BQ::Bandpass, 2600.f + 1800.f * u, 9.f);
        const float env = ramp(t, 0.75f, 0.85f) * (1.f - ramp(t, 1.25f, 1.38f));
        const float grain = 0.6f + 0.4f * sine(31.f * t);  // the nail catching
        out[i] += 0.5f * env * grain * scrape.process(noise.white());
    }
    roomEcho(out, 0.6f, 0.6f, 0.2f);
}

void musicBoxWarning(std::span<float> out, Noise& noise) {
    // The lullaby running down: its last notes further and further apart, each a little
    // flatter, then the spring's ratchet catching.
    const Partial tine[] = {{1.f, 0.7f, 1.f}, {2.f, 0.25f, 0.35f}, {5.4f, 0.05f, 0.12f}};
    const float notes[5][2] = {{0.f, 76.f}, {0.24f, 74.f}, {0.56f, 72.f}, {0.98f, 71.f}, {1.5f, 69.f}};
    for (int n = 0; n < 5; ++n) {
        const float flat = 1.f - 0.025f * static_cast<float>(n);
        addRing(out, notes[n][0], midiToHz(notes[n][1]) * flat, tine, 0.6f, 1.2f);
    }
    for (int k = 0; k < 3; ++k) addBurst(out, noise, 1.85f + 0.05f * k, 3200.f, 3.f, 0.004f, 1.2f);
    roomEcho(out, 0.8f, 0.75f, 0.3f);
}

void woodCreak(std::span<float> out, Noise& noise) {
    // Timbers settling in the cold: a slow stick-slip train ringing low wooden resonances.
    Biquad r1(BQ::Bandpass, 310.f, 10.f), r2(BQ::Bandpass, 720.f, 12.f), r3(BQ::Bandpass, 1500.f, 9.f);
    float phase = 0.f;
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float pulseRate = 18.f + 40.f * sine(0.35f * t / length) + 6.f * noise.white();
        phase += pulseRate / rate;
        float impulse = 0.f;
        if (phase >= 1.f) {
            phase -= 1.f;
            impulse = 1.f + 0.5f * noise.white();
        }
        const float env = ramp(t, 0.f, 0.2f) * (1.f - ramp(t, length - 0.4f, length));
        const float x = impulse * env;
        out[i] = r1.process(x) + 0.6f * r2.process(x) + 0.25f * r3.process(x);
    }
    roomEcho(out, 1.1f, 0.7f, 0.3f);
}

void crickets(std::span<float> out, Noise& noise) {
    // Five crickets, each with its own pitch, chirp and pace: three quick pulses a chirp,
    // under a hiss of the night's further insects. Counted in samples (no fmod per sample).
    constexpr int kPulse = 1500;     // samples of one pulse of a chirp (34 ms)
    constexpr int kSounding = 1050;  // of which the pulse sounds
    struct Cricket {
        float hz, gain;
        int period, at;
        Osc osc;
    };
    std::vector<Cricket> field;
    for (int c = 0; c < 5; ++c) {
        const int period = static_cast<int>(noise.uniform(0.45f, 0.95f) * rate);
        field.push_back({noise.uniform(3900.f, 5200.f), noise.uniform(0.25f, 1.f), period,
                         static_cast<int>(noise.uniform(0.f, 1.f) * static_cast<float>(period)), Osc{}});
    }
    Biquad hissBand(BQ::Bandpass, 6000.f, 1.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = 0.f;
        for (Cricket& c : field) {
            if (++c.at >= c.period) c.at = 0;
            if (c.at >= 3 * kPulse) continue;
            const int inPulse = c.at % kPulse;
            if (inPulse >= kSounding) continue;
            const float u = sine(0.5f * static_cast<float>(inPulse) / kSounding);
            s += c.gain * u * u * c.osc.next(c.hz);
        }
        out[i] = 0.5f * s + 0.06f * hissBand.process(noise.white());
    }
}

void roomTone(std::span<float> out, Noise& noise) {
    // The air of a closed room at night: low rumble, a faint hiss and the house wiring's
    // 50 Hz hum, slowly wavering. The waver's cycles fit the loop; one cycle of the hum is
    // 882 samples, made once and read round.
    constexpr std::size_t kCycle = clipSampleRate / 50;
    float cycle[kCycle];
    for (std::size_t i = 0; i < kCycle; ++i) {
        const float t = at(i);
        cycle[i] = sine(50.f * t) + 0.5f * sine(100.f * t) + 0.2f * sine(150.f * t);
    }
    OnePole rumble(160.f), airLow(1800.f), airHigh(400.f);
    const float length = static_cast<float>(out.size()) / rate;
    float waver = 1.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 64 == 0) waver = 0.8f + 0.2f * sine(2.f * at(i) / length);
        const float air = airHigh.highpass(airLow.lowpass(noise.white()));
        out[i] = 1.6f * rumble.lowpass(noise.brown()) + 0.05f * air + 0.05f * waver * cycle[i % kCycle];
    }
}

}  // namespace engine::clipgen
