// Plays a replay's input back into a runtime set up as the recording's was (seed,
// scene, store, language, controls): before each frame, feed() gives the runtime
// that frame's events and returns the frame's length, for the caller to pass to
// Runtime::frame. The same game then reaches the same state frame by frame.
#pragma once

#include <cstddef>

#include "engine/replay/replay_file.h"

namespace engine {

class Runtime;

class ReplayPlayer {
  public:
    ReplayPlayer(Runtime& runtime, const ReplayFile& replay) : runtime_(runtime), replay_(replay) {}

    bool finished() const { return next_ >= replay_.frames.size(); }
    std::size_t frame() const { return next_; }
    // Feeds the next frame's events; returns its length in seconds. Asserts !finished().
    float feed();

  private:
    Runtime& runtime_;
    const ReplayFile& replay_;
    std::size_t next_ = 0;
};

}  // namespace engine
