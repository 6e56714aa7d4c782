/*
 * Ties a backend to a runtime and holds what backends share: the master volume, the pause flags,
 * the game-clock step and the event record. Installing a backend also sets up the hook that calls
 * its frame(). From there advanceOnGameClock() moves a source and records its end in events_,
 * which the query functions scan. Each pause setter changes one flag, then hands the combined
 * state to applyPaused().
 */
#include "engine/audio/audio_backend.h"

#include <cassert>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
// Present in a runtime's services once its afterLateUpdate hook calls the backend,
// so replacing the backend never adds a second hook.
struct AudioFrameHook {};

void ensureHook(Runtime& runtime) {
    if (runtime.services().find<AudioFrameHook>()) return;
    runtime.services().provide(std::make_shared<AudioFrameHook>());
    Runtime* r = &runtime;
    // The hook looks the backend up on each call instead of capturing it, so one installed later
    // is picked up without touching the hook.
    runtime.afterLateUpdate.add([r] {
        if (auto* backend = r->services().find<AudioBackend>()) backend->frame(*r);
    });
}
}  // namespace

const char* toString(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play:
            return "Play";
        case AudioEvent::Kind::Pause:
            return "Pause";
        case AudioEvent::Kind::UnPause:
            return "UnPause";
        case AudioEvent::Kind::Stop:
            return "Stop";
        case AudioEvent::Kind::OneShot:
            return "OneShot";
        case AudioEvent::Kind::Finished:
            return "Finished";
    }
    return "?";
}

AudioBackend& AudioBackend::get() {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        // Outside any runtime (a tool poking at sources): one process-wide silent backend.
        static HeadlessAudioBackend orphan;
        static bool warned = false;
        if (!std::exchange(warned, true))
            log::warn("audio: no runtime is running; using a headless backend with no frame updates");
        return orphan;
    }
    return of(*runtime);
}

AudioBackend& AudioBackend::of(Runtime& runtime) {
    if (auto* backend = runtime.services().find<AudioBackend>()) return *backend;
    return install(runtime, std::make_shared<HeadlessAudioBackend>());
}

AudioBackend& AudioBackend::install(Runtime& runtime, std::shared_ptr<AudioBackend> backend) {
    assert(backend);
    ensureHook(runtime);
    return runtime.services().provide<AudioBackend>(std::move(backend));
}

void AudioBackend::setMasterVolume(float volume) {
    // Negated so that NaN fails the test too. NaN > 1 is false, so NaN becomes 0, as does -0.2,
    // while 1.5 becomes 1.
    if (!(volume >= 0.f && volume <= 1.f)) {
        log::warn("audio: master volume ", volume, " is outside 0..1; clamped");
        volume = volume > 1.f ? 1.f : 0.f;
    }
    master_ = volume;
    applyMasterVolume(volume);
}

void AudioBackend::setPaused(bool paused) {
    menuPaused_ = paused;
    // Passes the combined state, not the argument: setPaused(false) while the focus is still lost
    // sends true.
    applyPaused(silencedByPause());
}

void AudioBackend::setFocusLost(bool lost) {
    focusLost_ = lost;
    applyPaused(silencedByPause());
}

void AudioBackend::setHeld(bool held) {
    held_ = held;
    applyPaused(silencedByPause());
}

bool AudioBackend::advanceOnGameClock(AudioSource& source, ClipClock& clock, float seconds) {
    if (silencedByPause() || !source.isPlaying()) return false;
    // Must come before the step, since backendAdvance() multiplies by pitch.
    source.sanitize();
    // A clip swapped in during play is measured by its own length from this call on, with the
    // position carried over.
    if (clock.clip != source.clip) {
        clock.clip = source.clip;
        clock.length = clipLength(clock.clip);
    }
    if (!source.backendAdvance(seconds, clock.length)) return false;
    // The source is rewound by now, but its clip and volume are untouched, so the event still
    // names what ended. A loop that wraps returned false above and records nothing.
    record(AudioEvent::Kind::Finished, source, source.clip, source.volume);
    return true;
}

std::vector<AudioEvent> AudioBackend::eventsFor(std::string_view clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.clip == clip) out.push_back(e);
    return out;
}

std::vector<AudioEvent> AudioBackend::eventsOf(std::string_view object) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.object == object) out.push_back(e);
    return out;
}

int AudioBackend::timesPlayed(std::string_view clip) const {
    int n = 0;
    for (const AudioEvent& e : events_)
        if (e.clip == clip && (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot)) ++n;
    return n;
}

void AudioBackend::record(AudioEvent::Kind kind, const AudioSource& source, const std::string& clip,
                          float volume) {
    const Time& time = source.scene().time();
    // At 4096 events the oldest 2048 go, and the new one makes 2049. Dropping half at once shifts
    // the vector once per 2048 records instead of on each one.
    if (events_.size() >= kKeptEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kKeptEvents / 2));
    events_.push_back(AudioEvent{.kind = kind,
                                 .object = source.object().name(),
                                 .clip = clip,
                                 .volume = volume,
                                 .frame = time.frameCount(),
                                 .time = time.unscaledTime()});
}

}  // namespace engine
