// The audio backend with no output: it advances the play position of every playing
// source on the game's clock (audio_backend.h: advanceOnGameClock), as every backend
// does, and records every event. It never synthesizes
// a sample, so headless tests and tools stay fast. The default backend of a Runtime.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/handle.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
  public:
    void play(AudioSource& source) override;
    void pause(AudioSource& source) override;
    void unPause(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void playOneShot(AudioSource& source, const std::string& clip, float volume) override;
    void forget(AudioSource& source) override;
    void frame(Runtime& runtime) override;
    float clipLength(const std::string& clip) const override;
    const char* name() const override { return "headless"; }

    // Sources currently tracked (playing or paused).
    std::size_t activeSources() const { return active_.size(); }

  private:
    struct Voice {
        Ref<AudioSource> source;
        ClipClock clock;
    };
    std::vector<Voice> active_;
};

}  // namespace engine
