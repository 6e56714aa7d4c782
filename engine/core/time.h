// Game time of one running game: scaled and unscaled frame time, time since start,
// frame count, time scale and the fixed physics step. All values in seconds.
// During a fixed step deltaTime() reads the fixed step, as physics code expects.
#pragma once

#include <cstdint>

namespace engine {

// Frame times are floats, so frame times summed to make up a span can fall short of it
// by their rounding (50 frames of 0.02f make 0.99999998 s). A span counts as reached
// within this tolerance, far below any frame, so that a wait or a timer of n seconds
// ends on the frame whose time completes it. Seconds.
inline constexpr double kTimeTolerance = 1e-5;
// Whether `elapsed` seconds have reached `span` seconds.
inline bool timeReached(double elapsed, double span) {
    return elapsed + kTimeTolerance >= span;
}

class Time {
  public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since start; holds still while the time scale is 0.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    // Negative scales are refused (clamped to 0).
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0001f ? dt : 0.0001f; }
    // A long real frame (a stall, a breakpoint) advances scaled time by at most this.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }
    bool inFixedStep() const { return inFixedStep_; }
    // Held, every frame lasts no time for the game: scaled and real time alike stand
    // still (no fixed step, no real-time wait, timer or fade goes on), whatever the time
    // scale. Frames still run, so the interface draws and answers. A card that the player
    // must deal with first holds the game under it; releasing it goes on exactly where
    // it stood, and the time scale is never touched.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    // Starts a new frame that lasted realSeconds.
    void beginFrame(float realSeconds);
    // Number of fixed steps due this frame; consumes them from the accumulator.
    int takeFixedSteps();
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

  private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.f;
    std::int64_t frameCount_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.f / 3.f;
    double fixedAccumulator_ = 0.0;
    bool inFixedStep_ = false;
    bool held_ = false;
};

}  // namespace engine
