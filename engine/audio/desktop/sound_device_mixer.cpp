// The desktop's sound device: SDL2_mixer opens it, and its music hook runs our mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/clip_catalog.h"
#include "engine/audio/sound_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Hook {
    SoundDevice::Fill fill = nullptr;
    void* userdata = nullptr;
};
Hook gHook;

void fillStream(void*, Uint8* stream, int bytes) {
    // Opened as float stereo with no format changes allowed, so the stream is ours as is.
    gHook.fill(gHook.userdata, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(clipSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The default driver first; if it fails, the dummy driver, chosen through the
// audio driver hint only for this attempt so the rest of the process is unaffected.
bool openWithFallback() {
    if (openDevice()) return true;
    log::warn("audio: no sound device (", SDL_GetError(), "); using the dummy driver, the game stays silent");
    // An override hint wins over SDL_AUDIODRIVER from the environment; reset right after.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}
}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::open(Fill fill, void* userdata, std::string& why) {
    if (!openWithFallback()) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SoundDevice> device(new SoundDevice());
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "unknown";
    gHook = {fill, userdata};
    Mix_HookMusic(fillStream, nullptr);
    return device;
}

SoundDevice::~SoundDevice() {
    Mix_HookMusic(nullptr, nullptr);  // returns only once the callback no longer runs
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gHook = {};
}

}  // namespace engine
