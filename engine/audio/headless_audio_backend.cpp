/*
 * Nothing here produces samples: requests become recorded events, and the voice list exists so
 * that frame() can move play positions along. play() adds a voice, stop() and forget() take it
 * out, and frame() drops those whose source has ended or is gone. Pausing touches no voice,
 * because frame() reads the paused state from the source itself.
 */
#include "engine/audio/headless_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_catalog.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void HeadlessAudioBackend::play(AudioSource& source) {
    const bool tracked = std::any_of(active_.begin(), active_.end(),
                                     [&](const Voice& v) { return v.source.get() == &source; });
    // One voice per source: a second entry would make frame() advance the same source twice.
    if (!tracked) active_.push_back({Ref<AudioSource>(source), {}});
    record(AudioEvent::Kind::Play, source, source.clip, source.volume);
}

void HeadlessAudioBackend::pause(AudioSource& source) {
    record(AudioEvent::Kind::Pause, source, source.clip, source.volume);
}

void HeadlessAudioBackend::unPause(AudioSource& source) {
    record(AudioEvent::Kind::UnPause, source, source.clip, source.volume);
}

void HeadlessAudioBackend::stop(AudioSource& source) {
    record(AudioEvent::Kind::Stop, source, source.clip, source.volume);
    forget(source);
}

void HeadlessAudioBackend::playOneShot(AudioSource& source, const std::string& clip, float volume) {
    record(AudioEvent::Kind::OneShot, source, clip, volume);
}

void HeadlessAudioBackend::forget(AudioSource& source) {
    // Voices whose source no longer exists are swept out in the same pass.
    std::erase_if(active_, [&](const Voice& v) { return !v.source || v.source.get() == &source; });
}

void HeadlessAudioBackend::frame(Runtime& runtime) {
    const auto ended = [](const Voice& v) {
        return !v.source || (!v.source->isPlaying() && !v.source->isPaused());
    };
    const float dt = runtime.time().unscaledDeltaTime();
    // One pass: voices that had ended are dropped, the others advance (while sound runs)
    // and are dropped if that ends them. Advancing a source only records events; it
    // never starts or forgets a voice.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Voice& voice = active_[i];
        if (ended(voice)) continue;
        // Asked again after the advance, so a source that finishes now leaves in this frame, not
        // the next.
        if (advanceOnGameClock(*voice.source, voice.clock, dt) && ended(voice)) continue;
        // With A, B, C and B ended, C moves from slot 2 to slot 1 and kept ends at 2, so the erase
        // cuts one slot.
        if (kept != i) active_[kept] = std::move(voice);
        ++kept;
    }
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
}

float HeadlessAudioBackend::clipLength(const std::string& clip) const {
    const ClipInfo* info = findClipInfo(clip);
    return info ? info->seconds : 0.f;
}

}  // namespace engine
