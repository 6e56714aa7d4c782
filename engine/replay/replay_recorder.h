// Records a running game for a replay (replay_file.h): from the next frame on, every
// frame's length and, before it, what came from outside the game: the input fed to
// Input (keys, touches, axes), the window's focus, the player closing an
// advertisement, a new screen size. What the game does by itself inside a frame is
// not recorded; it follows again from the same seed, store and input.
//
// Make it after the store, the ad network and the first scene's settings are in
// place and before the first frame you want to keep. It hooks into the runtime for
// the runtime's life; destroying the recorder (before or after the runtime) stops the
// recording. recording() needs the runtime alive.
#pragma once

#include <memory>
#include <optional>

#include "engine/replay/replay_file.h"

namespace engine {

class Runtime;

class ReplayRecorder {
  public:
    // settings: the seed, scene, language and controls the run was started with; the
    // store's values and the screen size are read now.
    ReplayRecorder(Runtime& runtime, ReplayFile settings);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The recording so far, with this end and the store's values now.
    ReplayFile recording(std::optional<ReplayEnd> end) const;
    std::size_t frames() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    Runtime& runtime_;
};

// Writes values into a store, replacing what it held (a replay's start).
void restoreStore(Store& store, const std::map<std::string, Store::Value, std::less<>>& values);

}  // namespace engine
