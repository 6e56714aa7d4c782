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
    // The replay must outlive the player and stay as it is while it plays.
    ReplayPlayer(Runtime& runtime, const ReplayFile& replay)
        : runtime_(runtime), replay_(replay), frames_(replay.frameCount()) {}

    bool finished() const { return played_ >= frames_; }
    long long frame() const { return played_; }  // frames fed so far
    long long frames() const { return frames_; }
    // Feeds the next frame's events; returns its length in seconds. Asserts !finished().
    float feed();

  private:
    Runtime& runtime_;
    const ReplayFile& replay_;
    long long frames_ = 0;
    long long played_ = 0;
    std::size_t next_ = 0;     // the entry of replay_.frames after the one playing
    long long quietLeft_ = 0;  // quiet frames left of the entry playing
};

}  // namespace engine
