/*
 * Mixes a fixed pool of voices into a stereo buffer. The control calls only change voice fields
 * under the mutex, and mix() picks them up on its next run: it adds each voice through mixVoice()
 * and passes the sum through limit(). A slot with id 0 is free, and resetting a slot to Voice{} is
 * how a voice ends.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// release_ is the share of the gain reduction left after one sample, so about 37 % remains after
// kReleaseSeconds. At 44100 Hz it is exp(-1 / 11025), about 0.99991. The max keeps a rate of 0
// from dividing by zero.
Mixer::Mixer(int outputRate, std::size_t maxVoices)
    : voices_(maxVoices),
      outputRate_(outputRate),
      release_(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(outputRate, 1))))) {}

Mixer::VoiceId Mixer::start(const Clip& clip, std::uint64_t owner, float scale, bool loop, Params params) {
    std::lock_guard lock(mutex_);
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    // Ids only grow, so the smallest is the oldest voice. The replaced voice's id then matches no
    // slot, and state() reports it as not alive.
    if (slot == voices_.end())
        slot = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.id < b.id; });
    *slot = Voice{.id = nextId_++,
                  .owner = owner,
                  .clip = &clip,
                  .scale = scale,
                  .targetLeft = params.left,
                  .targetRight = params.right,
                  .pitch = params.pitch,
                  .loop = loop};
    return slot->id;
}

// An id of 0 matches only free slots, which are reset to what they already are, so callers may
// pass it freely.
void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v = Voice{};
}

void Mixer::stopOwner(std::uint64_t owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id != 0 && v.owner == owner) v = Voice{};
}

void Mixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}

// Gains become targets that the next mix ramps to, while pitch applies from its first sample. The
// voice's own scale is left alone, so one-shots keep their relative level.
void Mixer::updateOwner(std::uint64_t owner, Params params) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id != 0 && v.owner == owner) {
            v.targetLeft = params.left;
            v.targetRight = params.right;
            v.pitch = params.pitch;
        }
}

Mixer::State Mixer::state(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    // Free slots also have id 0, so without the second test asking for voice 0 would find one.
    // Seconds are measured in the clip, so at pitch 2 they pass twice as fast as real time.
    for (const Voice& v : voices_)
        if (v.id == voice && voice != 0) return {true, v.position / clipSampleRate};
    return {};
}

Mixer::Params Mixer::params(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == voice && voice != 0) return {v.targetLeft, v.targetRight, v.pitch};
    return {};
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.f, 1.f);
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void Mixer::mix(float* stereo, int frames) {
    // Cleared before the pause check, because a paused mixer must still hand back silence and
    // voices add to what is there.
    std::fill(stereo, stereo + 2 * frames, 0.f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_)
        if (v.id != 0 && !v.paused) mixVoice(v, stereo, frames, master_);
    // Updated only after all voices have ramped from the old value. A pause skips this, so a
    // volume changed meanwhile ramps in on resume.
    lastMaster_ = master_;
    limit(stereo, frames);
}

void Mixer::limit(float* stereo, int frames) {
    float gain = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        l *= kHeadroom;
        r *= kHeadroom;
        // Both channels share one gain, taken from the louder, so limiting does not shift the
        // stereo image. A sum of 3 becomes 1.5 after headroom, and the gain drops to 0.89 / 1.5,
        // about 0.593.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Recover towards 1, but never past what keeps this sample at the ceiling.
        gain = 1.f - (1.f - gain) * release_;
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        l *= gain;
        r *= gain;
    }
    // Carried into the next buffer so the recovery does not jump at the boundary.
    limiterGain_ = gain;
}

void Mixer::mixVoice(Voice& v, float* stereo, int frames, float master) {
    const std::vector<Clip::Sample>& s = v.clip->samples;
    const auto n = static_cast<double>(s.size());
    // With no samples the index below would be out of range, so the voice ends at once.
    if (s.empty()) {
        v = Voice{};
        return;
    }
    if (v.fresh) {
        v.left = v.targetLeft;
        v.right = v.targetRight;
        v.fresh = false;
    }
    // Clip samples per output frame: pitch 2 at equal rates steps by 2, and a 44100 Hz clip on a
    // 48000 Hz output steps by 0.91875.
    const double step = static_cast<double>(v.pitch) * clipSampleRate / outputRate_;
    // Gains ramp linearly from last mix's values (including the master) to the new ones.
    // They carry the clip's step (1/32768, a power of two, so exact): the samples are
    // interpolated in steps and come out as float samples.
    const float gain = v.scale * Clip::kStep;
    const float l0 = v.left * gain * lastMaster_, r0 = v.right * gain * lastMaster_;
    const float l1 = v.targetLeft * gain * master, r1 = v.targetRight * gain * master;
    const float dl = (l1 - l0) / frames, dr = (r1 - r0) / frames;
    double pos = v.position;
    const std::size_t last = s.size() - 1;
    for (int i = 0; i < frames; ++i) {
        const auto k = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(k));
        const float here = s[k];
        // The last sample blends into the first when looping, for a seamless wrap, and into
        // silence otherwise.
        const float next = k < last ? s[k + 1] : (v.loop ? s[0] : 0.f);
        const float x = here + (next - here) * frac;
        stereo[2 * i] += x * (l0 + dl * i);
        stereo[2 * i + 1] += x * (r0 + dr * i);
        pos += step;
        // fmod keeps the overshoot, so the loop stays in time: with 100 samples, 101.5 becomes
        // 1.5. A finished voice returns at once so that the writes after the loop do not touch the
        // freed slot.
        if (pos >= n) {
            if (!v.loop) {
                v = Voice{};
                return;
            }
            pos = std::fmod(pos, n);
        }
    }
    v.position = pos;
    v.left = v.targetLeft;
    v.right = v.targetRight;
}

}  // namespace engine
