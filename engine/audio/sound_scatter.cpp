#include "engine/audio/sound_scatter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

void SoundScatter::start() {
    random_.setSeed(seed);
    voices_.clear();
    for (int v = 0; v < std::max(1, voices); ++v) {
        Object& o = scene().createObject(object().name() + "Voice" + std::to_string(v), &object());
        auto& source = o.addComponent<AudioSource>();
        source.spatialBlend = 1.f;
        source.minDistance = 1.f;
        source.maxDistance = maxDistance;
        voices_.emplace_back(source);
    }
    untilNext_ = random_.range(minGap, maxGap);
}

void SoundScatter::update() {
    if (clips.empty()) return;
    untilNext_ -= scene().time().deltaTime();
    if (untilNext_ > 0.f) return;
    untilNext_ = random_.range(std::max(0.1f, minGap), std::max(0.1f, maxGap));
    playOne();
}

void SoundScatter::playOne() {
    AudioSource* voice = voices_[static_cast<std::size_t>(turn_)].get();
    turn_ = (turn_ + 1) % static_cast<int>(voices_.size());
    const std::string& clip =
        clips[static_cast<std::size_t>(random_.range(0, static_cast<int>(clips.size())))];
    const float angle = random_.range(0.f, 6.2831853f);
    const float distance = random_.range(minRadius, std::max(minRadius, radius));
    const float volume = random_.range(minVolume, maxVolume);
    const float pitch = random_.range(minPitch, maxPitch);
    if (!voice) return;
    voice->object().transform().setLocalPosition(
        {distance * std::cos(angle), height, distance * std::sin(angle)});
    voice->pitch = pitch;
    voice->volume = std::clamp(volume, 0.f, 1.f);
    voice->playOneShot(clip);
    ++played_;
}

}  // namespace engine
