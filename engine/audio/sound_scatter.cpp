/*
 * A countdown in scaled time triggers one randomly placed one-shot after another. start() seeds
 * the generator and builds the child voices, update() runs the countdown, and playOne() makes the
 * draws and hands the sound to the next voice. start() must come first, since playOne() indexes
 * voices_ and wraps by its size.
 */
#include "engine/audio/sound_scatter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

void SoundScatter::start() {
    const Settings& s = settings;
    random_.setSeed(s.seed);
    voices_.clear();
    // At least one voice, or the modulo in playOne() would divide by zero.
    for (int v = 0; v < std::max(1, s.voices); ++v) {
        Object& o = scene().createObject(object().name() + "Voice" + std::to_string(v), &object());
        auto& source = o.addComponent<AudioSource>();
        source.spatialBlend = 1.f;
        source.minDistance = 1.f;
        source.maxDistance = s.maxDistance;
        voices_.emplace_back(source);
    }
    untilNext_ = random_.range(s.minGap, s.maxGap);
}

void SoundScatter::update() {
    if (settings.clips.empty()) return;
    untilNext_ -= scene().time().deltaTime();
    if (untilNext_ > 0.f) return;
    // Drawn afresh rather than added to the remainder, so a long frame yields one sound, not a
    // burst.
    untilNext_ = random_.range(std::max(0.1f, settings.minGap), std::max(0.1f, settings.maxGap));
    playOne();
}

void SoundScatter::playOne() {
    AudioSource* voice = voices_[static_cast<std::size_t>(turn_)].get();
    turn_ = (turn_ + 1) % static_cast<int>(voices_.size());
    const Settings& s = settings;
    const std::string& clip =
        s.clips[static_cast<std::size_t>(random_.range(0, static_cast<int>(s.clips.size())))];
    const float angle = random_.range(0.f, 6.2831853f);
    const float distance = random_.range(s.minRadius, std::max(s.minRadius, s.radius));
    const float volume = random_.range(s.minVolume, s.maxVolume);
    const float pitch = random_.range(s.minPitch, s.maxPitch);
    // Checked after the draws, so a lost voice does not shift the random sequence for later
    // sounds.
    if (!voice) return;
    voice->object().transform().setLocalPosition(
        {distance * std::cos(angle), s.height, distance * std::sin(angle)});
    voice->pitch = pitch;
    voice->volume = std::clamp(volume, 0.f, 1.f);
    voice->playOneShot(clip);
    ++played_;
}

}  // namespace engine
