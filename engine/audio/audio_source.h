// A sound emitter attached to an object: one current clip (play, pause, stop, loop)
// plus any number of overlapping one-shots. Clips are named (see clip_names.h:
// clips::doorSlam, clips::tvStatic, ...) and come from the clip library.
//
// The component only keeps state; the AudioBackend service of the runtime turns it
// into sound (the headless backend just advances play positions and records events,
// so tests can check which sound played when).
//
// Lifecycle: a playOnAwake source starts playing when it is enabled; disabling the
// component or deactivating its object stops it (and its one-shots). Play on a
// source that is not active and enabled is ignored with a log line, as is an
// unknown clip name. Out-of-range tuning (volume, pitch, spatialBlend, distances)
// is clamped with a log line when it is used.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioBackend;

class AudioSource : public Component {
  public:
    // Tuning, set by the scene builder.
    std::string clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback rate 0.05..3; 2 is an octave up and half as long
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.f;  // 0 is flat 2D, 1 is fully positioned in 3D
    float minDistance = 1.f;   // metres; full volume inside
    float maxDistance = 30.f;  // metres; silent beyond (linear roll-off between)
    // A fixed place in the stereo field on top of the positioned one: -1 hard left .. 1 hard
    // right, the near ear at full level (spatial.h). For a sound that must come from one
    // side whichever listener hears it (a knock at the office's left door while the player
    // watches a camera far away). 0 changes nothing.
    float stereoPan = 0.f;
    // While this source plays its clip, every other source is turned down to
    // (1 - duckOthers) of its volume, fading over a quarter of a second: a voice the
    // player must understand over the rest of the scene. 0..1; 0 ducks nothing.
    float duckOthers = 0.f;
    // Never turned down by another source's ducking: the sounds that must hit at full
    // volume whatever else plays (a jumpscare while the telephone still talks).
    bool ignoresDucking = false;

    void play();
    void pause();
    void unPause();
    void stop();
    // Plays a clip once on top of the current one, at volume * volumeScale; it keeps
    // the source's position and spatial settings but not its loop or clip.
    void playOneShot(const std::string& oneShotClip, float volumeScale = 1.f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the current clip (clip seconds: at pitch 2 it runs twice as fast).
    // On the game's clock, as isPlaying(), not where the device has got to.
    float time() const { return time_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by backends.
    // Clamps the tuning fields into their ranges, logging what was wrong. Backends call
    // it for every playing source each frame: fields that hold cost five compares here.
    void sanitize() {
        if (!tuningInRange()) clampTuning();
    }
    // Advances the play position by real seconds; returns true when a non-looping
    // clip reached its end (the source then stops and rewinds).
    bool backendAdvance(float seconds, float clipLength);
    // The backend's voice ended: the source stops and rewinds.
    void backendFinish();
    std::uint64_t voiceId() const { return voiceId_; }
    void setVoiceId(std::uint64_t id) { voiceId_ = id; }

  private:
    bool tuningInRange() const {
        return volume >= 0.f && volume <= 1.f && pitch >= 0.05f && pitch <= 3.f && spatialBlend >= 0.f &&
               spatialBlend <= 1.f && minDistance >= 0.01f && minDistance <= 1e6f && maxDistance >= minDistance &&
               maxDistance <= 1e6f;
    }
    void clampTuning();
    AudioBackend& backend() const;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.f;
    std::uint64_t voiceId_ = 0;
};

// The listener: where the ears are. One active listener per scene; the first one that
// is active and enabled (in object creation order) wins. With none, positioned
// sources are heard as flat 2D sound.
class AudioListener : public Component {
  public:
    static AudioListener* current(const Scene& scene);
};

}  // namespace engine
