// The audio backend with real output: the target's sound device (sound_device.h: SDL2_mixer
// on the desktop, SDL's own audio in the browser) and our Mixer (mixer.h) filling its
// stream, because SDL_mixer's own channels cannot resample for pitch or report play
// positions. Clips come from ClipLibrary::shared(): opening the
// backend starts their synthesis in the background, and a clip played before it is
// ready is made at that moment.
//
// Every frame (the runtime's afterLateUpdate) the backend finds the scene's listener and
// recomputes each playing source's gains (spatial.h) and pitch. Whether a source plays
// and where it stands in its clip follow the game's clock, as headless
// (audio_backend.h: advanceOnGameClock), never the device's play position: a device that
// lags, runs ahead or opens late changes what is heard, not what the game decides (a
// replay plays the same in a window, headless or in the browser). A clip that ended on
// the game's clock is left to play out its last buffers on the device. It records the
// same events as the headless backend, so what a test sees does not depend on it.
//
// With no usable device (CI, a machine without sound) the default driver fails and
// the backend reopens with SDL's dummy driver, which consumes audio in real time;
// nothing else changes. SDL_mixer is process-global: one SDL backend at a time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/core/handle.h"

namespace engine {

class AudioListener;

// When the sound device opens. A machine without sound tries every driver before the
// dummy one, a tenth of a second on a desktop without a sound card: the game's window
// opens it once its first frame is drawn (at the backend's second frame), so that the
// first picture does not wait for it. Sound played before then is mixed from when it opens.
enum class AudioStart { Now, AfterFirstFrame };

// Opens the SDL audio backend and installs it as the runtime's AudioBackend. Returns
// false (with a log line) when even the dummy driver fails; the headless backend then
// stays. Opened AfterFirstFrame it is installed at once and always returns true: should
// no driver open then, a log line says so and the backend stays silent.
bool installSdlAudio(Runtime& runtime, AudioStart start = AudioStart::Now);

class SdlAudioBackend : public AudioBackend {
  public:
    // nullptr (with a log line) when no driver, not even the dummy one, opens now.
    static std::shared_ptr<SdlAudioBackend> open(AudioStart start = AudioStart::Now);
    // The same backend with no device at all: nothing is heard, and the caller pulls the
    // mix from mixer() itself (tests and tools render a scene's sound faster than real
    // time). Touches no SDL state, so any number may be open, beside an SDL one; driver()
    // is "offline".
    static std::shared_ptr<SdlAudioBackend> openOffline();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(AudioSource& source) override;
    void pause(AudioSource& source) override;
    void unPause(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void playOneShot(AudioSource& source, const std::string& clip, float volume) override;
    void forget(AudioSource& source) override;
    void frame(Runtime& runtime) override;
    float clipLength(const std::string& clip) const override;
    const char* name() const override { return "sdl"; }

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty until the device opens.
    const std::string& driver() const { return driver_; }
    Mixer& mixer() { return *mixer_; }

  private:
    struct Tracked {
        Ref<AudioSource> source;
        std::uint64_t owner = 0;
        Mixer::VoiceId voice = 0;
        ClipClock clock;
        // A looping clip asked for before it was made: it starts once it is (frame()).
        bool waiting = false;
    };
    SdlAudioBackend() = default;
    void applyPaused(bool paused) override { mixer_->setPaused(paused); }
    void applyMasterVolume(float volume) override { mixer_->setMasterVolume(volume); }
    Tracked& track(AudioSource& source);
    void update(Tracked& t, const AudioListener* listener, float seconds);
    // The gain a source's voices get from the ducking: 1 for a ducking source itself.
    float duckScale(const AudioSource& source) const;
    void startVoice(Tracked& t, const Clip& clip);
    bool openDevice();

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<SoundDevice> device_;  // after the mixer: goes first
    std::unordered_map<const AudioSource*, Tracked> tracked_;
    std::uint64_t nextOwner_ = 1;
    std::string driver_;
    bool holdsSdl_ = false;    // opened with open(): the process's one SDL backend
    int framesToDevice_ = -1;  // frames until the device opens (AfterFirstFrame); -1 opened or tried
    float duck_ = 0.f;  // how far every other source is turned down now (0..1)
};

}  // namespace engine
