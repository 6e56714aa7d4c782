/*
 * Keeps a source's play state and reports its changes to the runtime's backend. The state is set
 * before the backend is called, so the backend sees the new values. Time flows the other way: the
 * backend calls backendAdvance(), which moves time_ and wraps or ends the clip. A paused source
 * keeps playing_ true, so unPause() only has to clear paused_.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_catalog.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
float clampLogged(float value, float lo, float hi, const char* field, const Object& object) {
    if (value >= lo && value <= hi) return value;
    // NaN fails every comparison, so it is caught explicitly and becomes the lower bound.
    const float clamped = std::isnan(value) ? lo : (value < lo ? lo : hi);
    log::warn("audio source on '", object.name(), "': ", field, " ", value, " is outside ", lo, "..", hi,
              "; using ", clamped);
    return clamped;
}

bool knownClip(const std::string& clip, const Object& object, const char* what) {
    if (findClipInfo(clip)) return true;
    if (clip.empty())
        log::warn("audio source on '", object.name(), "': ", what, " with no clip set; nothing plays");
    else
        log::warn("audio source on '", object.name(), "': no clip named '", clip,
                  "' (see engine/audio/clip_names.h); nothing plays");
    return false;
}
}  // namespace

AudioBackend& AudioSource::backend() const {
    return AudioBackend::of(scene().runtime());
}

void AudioSource::clampTuning() {
    volume = clampLogged(volume, 0.f, 1.f, "volume", object());
    pitch = clampLogged(pitch, 0.05f, 3.f, "pitch", object());
    spatialBlend = clampLogged(spatialBlend, 0.f, 1.f, "spatialBlend", object());
    stereoPan = clampLogged(stereoPan, -1.f, 1.f, "stereoPan", object());
    duckOthers = clampLogged(duckOthers, 0.f, 1.f, "duckOthers", object());
    minDistance = clampLogged(minDistance, 0.01f, 1e6f, "minDistance", object());
    // Uses minDistance as the lower bound, so that must be clamped first: with 40 and 30,
    // maxDistance becomes 40.
    maxDistance = clampLogged(maxDistance, minDistance, 1e6f, "maxDistance", object());
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on '", object().name(), "': play() while inactive is ignored");
        return;
    }
    if (!knownClip(clip, object(), "play()")) return;
    sanitize();
    playing_ = true;
    paused_ = false;
    // Playing a source that already plays or is paused starts it over from zero.
    time_ = 0.f;
    backend().play(*this);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    backend().pause(*this);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    backend().unPause(*this);
}

void AudioSource::stop() {
    if (!playing_ && !paused_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0.f;
    backend().stop(*this);
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on '", object().name(), "': playOneShot() while inactive is ignored");
        return;
    }
    if (!knownClip(oneShotClip, object(), "playOneShot()")) return;
    sanitize();
    volumeScale = clampLogged(volumeScale, 0.f, 1.f, "one-shot volume", object());
    // The one-shot leaves playing_, paused_ and time_ alone, so isPlaying() does not report it. A
    // source volume of 0.5 and a scale of 0.5 give 0.25.
    backend().playOneShot(*this, oneShotClip, volume * volumeScale);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// stop() returns early on an idle source without reaching the backend, so that case calls forget()
// directly.
void AudioSource::onDisable() {
    // One-shots end with the source too; the backend drops them in stop()/forget().
    if (playing_ || paused_)
        stop();
    else
        backend().forget(*this);
}

void AudioSource::onDestroy() {
    backend().forget(*this);
}

bool AudioSource::backendAdvance(float seconds, float clipLength) {
    if (!playing_ || paused_) return false;
    // Half a second at pitch 2 moves the position by one clip second.
    time_ += seconds * pitch;
    // A length of zero or less, as for an unknown clip, ends even a looping source, and keeps a
    // zero divisor out of fmod.
    if (clipLength <= 0.f) {
        backendFinish();
        return true;
    }
    if (time_ < clipLength) return false;
    if (loop) {
        // Keeps the overshoot so the loop stays in time: 2.3 in a 2 second clip becomes 0.3.
        time_ = std::fmod(time_, clipLength);
        return false;
    }
    backendFinish();
    return true;
}

void AudioSource::backendFinish() {
    playing_ = false;
    paused_ = false;
    time_ = 0.f;
}

AudioListener* AudioListener::current(const Scene& scene) {
    for (AudioListener* listener : scene.components<AudioListener>())
        if (Scene::isFindable(*listener) && listener->isActiveAndEnabled()) return listener;
    return nullptr;
}

}  // namespace engine
