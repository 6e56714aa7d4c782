// The sound card under SdlAudioBackend: opened as interleaved float stereo at
// clipSampleRate, with our Mixer filling every buffer it asks for. One file per target:
// on the desktop SDL2_mixer opens the device and its music hook calls the mixer (on
// SDL's audio thread); in the browser SDL's own audio device calls it from the page's
// Web Audio processing (on the page's thread: there are no others), and the browser
// starts it only after the player's first tap or key (SDL resumes its AudioContext then).
//
// With no usable device the default driver fails and the device reopens with SDL's dummy
// driver, which consumes audio in real time. One device per process.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SoundDevice {
  public:
    // Fills `frames` frames of interleaved stereo float samples.
    using Fill = void (*)(void* userdata, float* stereo, int frames);
    // nullptr (with why) when no driver, not even the dummy one, opens.
    static std::unique_ptr<SoundDevice> open(Fill fill, void* userdata, std::string& why);
    // Returns only once `fill` no longer runs.
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // The SDL driver in use ("pulseaudio", "alsa", "emscripten", "dummy", ...).
    const std::string& driver() const { return driver_; }

  private:
    SoundDevice() = default;
    std::string driver_;
    unsigned id_ = 0;  // SDL's device id, where the target opens one itself
};

}  // namespace engine
