#include "engine/audio/sdl_audio_backend.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_source.h"
#include "engine/audio/spatial.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
std::atomic<bool> gOpen{false};

void fillFromMixer(void* userdata, float* stereo, int frames) {
    static_cast<Mixer*>(userdata)->mix(stereo, frames);
}
}  // namespace

bool installSdlAudio(Runtime& runtime, AudioStart start) {
    auto backend = SdlAudioBackend::open(start);
    if (!backend) return false;
    AudioBackend::install(runtime, std::move(backend));
    return true;
}

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::open(AudioStart start) {
    if (gOpen.exchange(true)) {
        log::error("audio: the SDL audio backend is already open; keeping the headless backend");
        return nullptr;
    }
    std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->holdsSdl_ = true;
    backend->mixer_ = std::make_unique<Mixer>(clipSampleRate);
    if (start == AudioStart::AfterFirstFrame) {
        backend->framesToDevice_ = 2;  // the first frame draws the first picture; the second opens it
    } else if (!backend->openDevice()) {
        gOpen = false;
        return nullptr;
    }
    ClipLibrary::shared();  // starts the clips' synthesis in the background
    return backend;
}

bool SdlAudioBackend::openDevice() {
    framesToDevice_ = -1;
    std::string why;
    device_ = SoundDevice::open(fillFromMixer, mixer_.get(), why);
    if (!device_) {
        log::error("audio: even the dummy audio driver failed (", why, "); sound is off");
        return false;
    }
    driver_ = device_->driver();
    log::info("audio: SDL output through the '", driver_, "' driver");
    return true;
}

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::openOffline() {
    std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->mixer_ = std::make_unique<Mixer>(clipSampleRate);
    backend->driver_ = "offline";
    ClipLibrary::shared();
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    device_.reset();  // before the mixer it calls
    // Offline ones never held SDL's audio, which another backend may hold beside them.
    if (holdsSdl_) gOpen = false;
}

SdlAudioBackend::Tracked& SdlAudioBackend::track(AudioSource& source) {
    Tracked& t = tracked_[&source];
    if (!t.source || t.source.get() != &source)
        t = Tracked{.source = Ref<AudioSource>(source), .owner = nextOwner_++};
    return t;
}

void SdlAudioBackend::play(AudioSource& source) {
    Tracked& t = track(source);
    if (t.voice) mixer_->stop(t.voice);
    t.voice = 0;
    t.waiting = false;
    // A looping clip (music, an ambience) not made yet is not waited for: making one on
    // this thread would hold up the frame (the menu's music, at start-up, for a tenth of a
    // second or more); it starts a few frames late instead. Short clips are made at once.
    const ClipLibrary& library = ClipLibrary::shared();
    const Clip* clip = library.ready(source.clip);
    if (!clip && source.loop && findClipInfo(source.clip))
        t.waiting = true;
    else if (!clip)
        clip = library.find(source.clip);
    if (clip) startVoice(t, *clip);
    source.setVoiceId(t.voice);
    record(AudioEvent::Kind::Play, source, source.clip, source.volume);
}

float SdlAudioBackend::duckScale(const AudioSource& source) const {
    return source.duckOthers > 0.f || source.ignoresDucking ? 1.f : 1.f - duck_;
}

void SdlAudioBackend::startVoice(Tracked& t, const Clip& clip) {
    AudioSource& source = *t.source;
    const StereoGain g = sourceGain(source, AudioListener::current(source.scene()));
    const float d = duckScale(source);
    t.voice = mixer_->start(clip, t.owner, 1.f, source.loop, {g.left * d, g.right * d, source.pitch});
    if (source.isPaused()) mixer_->setPaused(t.voice, true);
}

void SdlAudioBackend::pause(AudioSource& source) {
    mixer_->setPaused(track(source).voice, true);
    record(AudioEvent::Kind::Pause, source, source.clip, source.volume);
}

void SdlAudioBackend::unPause(AudioSource& source) {
    mixer_->setPaused(track(source).voice, false);
    record(AudioEvent::Kind::UnPause, source, source.clip, source.volume);
}

void SdlAudioBackend::stop(AudioSource& source) {
    record(AudioEvent::Kind::Stop, source, source.clip, source.volume);
    forget(source);
}

void SdlAudioBackend::playOneShot(AudioSource& source, const std::string& clip, float volume) {
    Tracked& t = track(source);
    if (const Clip* c = ClipLibrary::shared().find(clip)) {
        // The voice's gains carry the source volume; the one-shot scale is its share of it.
        const float scale = source.volume > 0.f ? volume / source.volume : 0.f;
        const StereoGain g = sourceGain(source, AudioListener::current(source.scene()));
        const float d = duckScale(source);
        mixer_->start(*c, t.owner, scale, false, {g.left * d, g.right * d, source.pitch});
    }
    record(AudioEvent::Kind::OneShot, source, clip, volume);
}

void SdlAudioBackend::forget(AudioSource& source) {
    auto it = tracked_.find(&source);
    if (it == tracked_.end()) return;
    mixer_->stopOwner(it->second.owner);
    source.setVoiceId(0);
    tracked_.erase(it);
}

void SdlAudioBackend::update(Tracked& t, const AudioListener* listener, float seconds) {
    AudioSource& source = *t.source;
    if (advanceOnGameClock(source, t.clock, seconds)) {
        // Ended for the game: the voice, if the device still has some of it to play,
        // plays out (a stop or a forget of the source still ends it), and the next play
        // starts a voice of its own.
        t.voice = 0;
        t.waiting = false;
        source.setVoiceId(0);
    }
    source.sanitize();
    const StereoGain g = sourceGain(source, listener);
    const float d = duckScale(source);
    mixer_->updateOwner(t.owner, {g.left * d, g.right * d, source.pitch});
    if (!t.waiting) return;
    if (!(source.isPlaying() || source.isPaused()) || source.clip.empty()) {
        t.waiting = false;
    } else if (const Clip* clip = ClipLibrary::shared().ready(source.clip)) {
        t.waiting = false;
        startVoice(t, *clip);
        source.setVoiceId(t.voice);
    }
}

void SdlAudioBackend::frame(Runtime& runtime) {
    if (framesToDevice_ > 0 && --framesToDevice_ == 0) openDevice();
    const AudioListener* listener = AudioListener::current(runtime.scene());
    // The ducking follows the loudest ducking voice that plays, a quarter of a second to
    // turn fully down or back up (real time: a paused night holds its sources anyway).
    float target = 0.f;
    for (const auto& [key, t] : tracked_)
        if (t.source && t.voice && t.source->isPlaying()) target = std::max(target, t.source->duckOthers);
    const float step = std::min(1.f, runtime.time().unscaledDeltaTime() / 0.25f);
    duck_ += std::clamp(target - duck_, -step, step);
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (!it->second.source) {  // destroyed without forget(): drop its voices
            mixer_->stopOwner(it->second.owner);
            it = tracked_.erase(it);
            continue;
        }
        update(it->second, listener, runtime.time().unscaledDeltaTime());
        ++it;
    }
}

float SdlAudioBackend::clipLength(const std::string& clip) const {
    const ClipInfo* info = findClipInfo(clip);
    return info ? info->seconds : 0.f;
}

}  // namespace engine
