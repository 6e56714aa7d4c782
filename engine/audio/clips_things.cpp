// Generators of doors, lights, machines, footsteps, tools and interface sounds; see
// clip_names.h for what each sounds like.
#include <cmath>
#include <vector>

#include "engine/audio/clip_generators.h"

namespace engine::clipgen {
using namespace synth;
using BQ = Biquad::Type;

namespace {
// A pitched thump whose frequency sags as it dies: the body of any impact.
float thump(float t, float hz, float tau, float sag = 0.4f) {
    // Lets callers delay a thump by passing t minus an offset.
    if (t < 0.f) return 0.f;
    // The sag multiplies the phase, not the frequency. Since t appears squared, the 0.5 makes the
    // pitch itself fall by the full sag at 4 tau: with hz 55, tau 0.16 and sag 0.4 it slides from
    // 55 to 33 Hz over 0.64 s.
    return strike(t, 0.002f, tau) * sine(hz * t * (1.f - sag * std::min(t / (4.f * tau), 1.f) * 0.5f));
}
// A noise burst through a band, decaying with tau: clicks, scrapes, crunches.
struct Burst {
    Biquad band;
    Burst(float hz, float q) : band(BQ::Bandpass, hz, q) {}
    float at(float t, float tau, Noise& noise) {
        // Before the onset the filter is fed zeros, and no noise value is drawn. The envelope acts
        // on the input, so the band rings out naturally after the burst. The filter keeps state,
        // so call this in time order, with one Burst for each independent sound.
        return band.process(t < 0.f ? 0.f : noise.white() * strike(t, 0.0005f, tau));
    }
};
}  // namespace

void doorSlam(std::span<float> out, Noise& noise) {
    Burst crack(900.f, 0.8f), rattle(2500.f, 4.f);
    Reverb hall(1.5f, 0.86f, 0.35f, 0.45f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // The octave-higher thump dies in well under half the time of the low one, leaving the 55
        // Hz weight under the crack.
        float s =
            1.2f * thump(t, 55.f, 0.16f) + 0.6f * thump(t, 110.f, 0.06f) + 2.f * crack.at(t, 0.04f, noise);
        s += 0.4f * rattle.at(t - 0.09f, 0.03f, noise) + 0.25f * rattle.at(t - 0.17f, 0.02f, noise);
        // Saturating before the reverb hardens the impact but leaves the hall's tail undistorted.
        out[i] = hall.process(saturate(1.5f * s));
    }
}

void doorCreak(std::span<float> out, Noise& noise) {
    // Stick-slip friction: a train of impulses whose rate wanders, ringing wooden
    // and iron resonances.
    Biquad r1(BQ::Bandpass, 650.f, 12.f), r2(BQ::Bandpass, 1450.f, 14.f), r3(BQ::Bandpass, 2600.f, 10.f);
    Reverb room(0.8f, 0.75f, 0.4f, 0.25f);
    float phase = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float u = t / 1.6f;
        // Impulses per second; this local hides the sample rate, hence the qualified synth::rate
        // below. The squared sine peaks at t = 1 s, lifting the base from 35 to 125, and the
        // wobble and jitter around it are too small to turn the rate negative.
        const float rate =
            35.f + 90.f * sine(0.4f * u) * sine(0.4f * u) + 25.f * sine(2.3f * t) + 8.f * noise.white();
        phase += rate / synth::rate;
        float impulse = 0.f;
        if (phase >= 1.f) {
            // Subtracting 1 instead of resetting keeps the fraction, so the average impulse rate
            // stays exact: a phase of 1.001 continues from 0.001.
            phase -= 1.f;
            impulse = 1.f + 0.4f * noise.white();
        }
        const float env = ramp(t, 0.f, 0.15f) * (1.f - ramp(t, 1.2f, 1.58f));
        // The envelope scales the impulses going in, not the sound coming out, so the resonances
        // and the room still decay freely after it closes at 1.58 s.
        const float x = impulse * env;
        out[i] = room.process(r1.process(x) + 0.7f * r2.process(x) + 0.35f * r3.process(x));
    }
}

void lightSwitch(std::span<float> out, Noise& noise) {
    Burst snap(3500.f, 3.f), body(900.f, 2.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // Two clicks 30 ms apart; only the first has the lower body, so the second sounds lighter.
        out[i] = snap.at(t - 0.005f, 0.004f, noise) + 0.5f * body.at(t - 0.005f, 0.01f, noise) +
                 0.4f * snap.at(t - 0.035f, 0.003f, noise);
    }
}

void cameraSwitch(std::span<float> out, Noise& noise) {
    Burst relay(2800.f, 4.f);
    Biquad band(BQ::Bandpass, 2500.f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // The static opens just after the relay click at 2 ms and is fully closed at 0.29 s; a
        // clip shorter than that would cut it off.
        const float staticEnv = ramp(t, 0.01f, 0.03f) * (1.f - ramp(t, 0.12f, 0.29f));
        out[i] = relay.at(t - 0.002f, 0.005f, noise) +
                 0.6f * staticEnv * band.process(noise.white()) * (0.7f + 0.3f * sine(60.f * t));
    }
}

void powerDown(std::span<float> out, Noise& noise) {
    Osc hum;
    Biquad lp(BQ::Lowpass, 1200.f, 0.8f);
    Burst clunk(400.f, 1.f);
    Reverb room(1.2f, 0.82f, 0.4f, 0.35f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // One exponential drives both pitch and loudness of the hum, so they sink together. The
        // pitch starts at 120 Hz, is near 60 Hz after 0.45 s and approaches 25 Hz without reaching
        // it.
        const float fall = std::exp(-t / 0.45f);
        const float hz = 25.f + 95.f * fall;
        float s = 0.6f * fall * lp.process(hum.next(hz, Wave::Saw) + 0.5f * hum.next(2.f * hz, Wave::Square));
        s += 1.2f * thump(t, 60.f, 0.12f) + 0.8f * clunk.at(t, 0.03f, noise);
        out[i] = room.process(s);
    }
}

void chime(std::span<float> out, Noise& /*noise*/) {
    // A bell: hum, prime, minor third, fifth and nominal partials with their own decays.
    const float partials[][3] = {{0.5f, 0.5f, 1.6f}, {1.f, 1.f, 1.0f},  {1.19f, 0.45f, 0.7f},
                                 {1.5f, 0.3f, 0.5f}, {2.f, 0.5f, 0.4f}, {2.66f, 0.2f, 0.2f}};
    const Note strikes[] = {{0.f, 1.f, 64.f, 1.f}, {1.1f, 1.f, 64.f, 0.85f}};
    std::vector<float> dry(out.size(), 0.f);
    for (const Note& n : strikes) {
        const float hz = midiToHz(n.midi);
        const auto first = static_cast<std::size_t>(n.start * rate);
        for (const auto& p : partials) {
            // A fresh resonator per strike and partial: it carries the decay in its state, and the
            // second strike, 1.1 s later, has to start at full level while the first still rings.
            Resonator partial(p[0] * hz, p[2]);
            // No fixed ring time: a partial runs to the end of the buffer, so a strike is never
            // cut short before it.
            for (std::size_t i = 0; first + i < dry.size(); ++i) {
                const float click = std::min(1.f, static_cast<float>(i) * (1000.f / rate));
                dry[first + i] += n.velocity * p[1] * click * partial.next();
            }
        }
    }
    Reverb hall(1.7f, 0.85f, 0.3f, 0.4f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hall.process(dry[i]);
}

void stepWood(std::span<float> out, Noise& noise) {
    Burst hollow(260.f, 3.f), creak(1200.f, 8.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // The footfall lands twice, at 5 ms and again at 70 ms with a weaker, higher and shorter
        // thump, and a faint board creak follows at 90 ms.
        out[i] = thump(t - 0.005f, 110.f, 0.035f) + 1.5f * hollow.at(t - 0.005f, 0.05f, noise) +
                 0.6f * thump(t - 0.07f, 140.f, 0.03f) + 0.8f * hollow.at(t - 0.07f, 0.03f, noise) +
                 0.15f * creak.at(t - 0.09f, 0.06f, noise);
    }
}

void stepGrass(std::span<float> out, Noise& noise) {
    Biquad band(BQ::Bandpass, 4000.f, 0.9f);
    float grain = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float env = strike(t - 0.005f, 0.02f, 0.08f);
        // Random grains retrigger the level, which halves in about 46 samples, so the noise breaks
        // up into rustling and not a smooth hiss. A new grain replaces the old level.
        if (noise.white() > 0.992f) grain = noise.uniform(0.3f, 1.f);
        grain *= 0.985f;
        // The step's envelope is applied after the band, so it also silences whatever the filter
        // is still ringing with.
        out[i] = 3.f * band.process(noise.white() * grain) * env + 0.12f * thump(t - 0.01f, 80.f, 0.03f);
    }
}

void stepStone(std::span<float> out, Noise& noise) {
    Burst tap(2200.f, 1.5f), grit(5000.f, 1.f);
    Reverb room(0.6f, 0.7f, 0.3f, 0.3f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // The low thump is short and quiet next to the tap, which makes the surface sound hard;
        // grit follows at 30 ms and a second, softer tap at 60 ms.
        const float s = 0.7f * thump(t - 0.004f, 90.f, 0.02f) + 1.4f * tap.at(t - 0.004f, 0.012f, noise) +
                        0.3f * grit.at(t - 0.03f, 0.02f, noise) + 0.6f * tap.at(t - 0.06f, 0.008f, noise);
        out[i] = room.process(s);
    }
}

void chopWood(std::span<float> out, Noise& noise) {
    // The three narrow bands at 180, 420 and 950 Hz are the ringing log. They are struck together
    // below, and the lower ones are given longer decays.
    Burst edge(5000.f, 1.f), w1(180.f, 10.f), w2(420.f, 10.f), w3(950.f, 8.f), split(2500.f, 1.5f);
    Echo forest(0.14f, 0.25f, 0.25f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        float s = 1.5f * edge.at(t - 0.005f, 0.004f, noise) + 1.2f * w1.at(t - 0.005f, 0.09f, noise) +
                  2.f * w2.at(t - 0.005f, 0.07f, noise) + 2.f * w3.at(t - 0.005f, 0.05f, noise);
        // The extra random factor between 0 and 1 roughens the splitting sound, which comes 55 ms
        // after the blade.
        s += 1.2f * split.at(t - 0.06f, 0.03f, noise) * (0.5f + 0.5f * noise.white()) +
             0.4f * thump(t, 70.f, 0.06f);
        out[i] = forest.process(s);
    }
}

void waterPour(std::span<float> out, Noise& noise) {
    // The vessel's air column shortens as it fills, so the resonance rises.
    Biquad stream, hp(BQ::Highpass, 200.f, 0.7f);
    // Starting with zero gain and a bubble age of 1 s keeps the bubble voice silent until the
    // first one is triggered.
    float bubbleHz = 0.f, bubbleT = 1.f, bubbleGain = 0.f;
    Osc bubble;
    const float length = static_cast<float>(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float fill = t / length;
        // Also tunes the filter before its first sample, at i = 0. The square makes the rise
        // gather speed: 450 Hz empty, 775 Hz at half time, close to 1750 Hz at the end.
        if (i % 32 == 0) stream.set(BQ::Bandpass, 450.f + 1300.f * fill * fill, 5.f);
        if (noise.white() > 0.9992f) {
            // Bubbles climb with the water level, from 500-900 Hz at the start to 1400-1800 Hz at
            // the end. There is one bubble voice, so a new bubble takes over from the last.
            bubbleHz = noise.uniform(500.f, 900.f) + 900.f * fill;
            bubbleT = 0.f;
            bubbleGain = noise.uniform(0.2f, 0.6f);
        }
        bubbleT += 1.f / rate;
        // The pitch rises with the bubble's age, by 16 percent after 20 ms. The oscillator's phase
        // is not reset between bubbles.
        const float b =
            bubbleGain * strike(bubbleT, 0.002f, 0.02f) * bubble.next(bubbleHz * (1.f + 8.f * bubbleT));
        const float env = ramp(t, 0.f, 0.12f) * (1.f - ramp(t, length - 0.3f, length));
        out[i] = env * (hp.process(stream.process(noise.white())) + b);
    }
}

void refusal(std::span<float> out, Noise& /*noise*/) {
    Osc osc;
    Biquad lp(BQ::Lowpass, 1800.f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float env = ramp(t, 0.f, 0.005f) * (1.f - ramp(t, 0.14f, 0.15f)) +
                          ramp(t, 0.2f, 0.205f) * (1.f - ramp(t, 0.37f, 0.38f));
        // The pitch switches at 0.18 s, inside the gap from 0.15 to 0.2 s where the envelope is
        // zero, so the change is not heard and the filter has 20 ms to settle. Keep the switch
        // inside that gap if the beeps are retimed.
        out[i] = env * lp.process(osc.next(t < 0.18f ? 196.f : 165.f, Wave::Square));
    }
}

void coin(std::span<float> out, Noise& /*noise*/) {
    const Note notes[] = {{0.f, 0.08f, 83.f, 0.8f}, {0.08f, 0.3f, 88.f, 1.f}};
    sequence(out, notes, 0.1f, [](float t, float hz, float length, float velocity) {
        const float e = adsr(t, 0.002f, 0.05f, 0.6f, 0.1f, length) * std::exp(-t / 0.25f);
        // The sign of a sine an octave up gives a square wave; the two factors of 0.3 leave it at
        // 0.09 of the main tone, just enough for an edge.
        return velocity * e * (sine(hz * t) + 0.3f * (sine(2.f * hz * t) > 0.f ? 1.f : -1.f) * 0.3f);
    });
}

void uiClick(std::span<float> out, Noise& noise) {
    Burst tick(4000.f, 2.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        // About ten cycles of 1200 Hz fit in the 8 ms decay, enough to hint at a pitch; the noise
        // tick on top is gone sooner still.
        out[i] = strike(t, 0.001f, 0.008f) * sine(1200.f * t) + 0.3f * tick.at(t, 0.002f, noise);
    }
}

}  // namespace engine::clipgen
