// Frame-rate cap for the window loop: how long to wait after a frame so frames start
// no more often than the cap allows. Keeps a schedule (not "sleep the remainder"), so
// rounding of sleeps does not drift the rate; a late frame is followed at once (never by
// an extra interval of waiting, so a game that cannot hold the cap runs as fast as it
// can rather than at half the cap) and the schedule starts again from it, without rushing
// to catch up. Times in seconds on any monotonic clock.
#pragma once

namespace engine {

class FramePacer {
  public:
    // cap <= 0 means uncapped.
    explicit FramePacer(int cap = 0) { setCap(cap); }
    void setCap(int cap) { interval_ = cap > 0 ? 1.0 / cap : 0.0; }
    double interval() const { return interval_; }
    // Called when a frame's work is done at time now; returns the seconds to wait.
    double waitAfterFrame(double now);

  private:
    double interval_ = 0.0;
    double next_ = -1.0;
};

}  // namespace engine
