#include "engine/audio/headless_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_catalog.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void HeadlessAudioBackend::play(AudioSource& source) {
    if (std::find(active_.begin(), active_.end(), &source) == active_.end()) active_.emplace_back(source);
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
    std::erase_if(active_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void HeadlessAudioBackend::frame(Runtime& runtime) {
    std::erase_if(active_,
                  [](const Ref<AudioSource>& r) { return !r || (!r->isPlaying() && !r->isPaused()); });
    if (silencedByPause()) return;
    const float dt = runtime.time().unscaledDeltaTime();
    for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(active_)) {
        AudioSource* source = ref.get();
        if (!source || !source->isPlaying()) continue;
        source->sanitize();
        if (source->backendAdvance(dt, clipLength(source->clip)))
            record(AudioEvent::Kind::Finished, *source, source->clip, source->volume);
    }
    std::erase_if(active_,
                  [](const Ref<AudioSource>& r) { return !r || (!r->isPlaying() && !r->isPaused()); });
}

float HeadlessAudioBackend::clipLength(const std::string& clip) const {
    const ClipInfo* info = findClipInfo(clip);
    return info ? info->seconds : 0.f;
}

}  // namespace engine
