// The browser's sound device: SDL's own audio device (Web Audio underneath), whose
// callback runs our mixer on the page's thread. The page's AudioContext starts suspended
// until a gesture; SDL resumes it on the first tap or key (the page says "tap to start"
// until then, and the link keeps SDL's autoResumeAudioContext in the build).
#include <SDL.h>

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
    gHook.fill(gHook.userdata, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

SDL_AudioDeviceID openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = clipSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 2048;  // about 46 ms: Web Audio's script processor wants large buffers
    want.callback = fillStream;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id;
}
}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::open(Fill fill, void* userdata, std::string& why) {
    gHook = {fill, userdata};
    SDL_AudioDeviceID id = openDevice();
    if (id == 0) {
        log::warn("audio: no sound device (", SDL_GetError(), "); using the dummy driver, the game stays silent");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = openDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (id == 0) {
        why = SDL_GetError();
        gHook = {};
        return nullptr;
    }
    std::unique_ptr<SoundDevice> device(new SoundDevice());
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "unknown";
    device->id_ = id;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SoundDevice::~SoundDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gHook = {};
}

}  // namespace engine
