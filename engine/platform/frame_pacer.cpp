#include "engine/platform/frame_pacer.h"

namespace engine {

double FramePacer::waitAfterFrame(double now) {
    if (interval_ <= 0.0) return 0.0;
    if (next_ < 0.0) next_ = now + interval_;  // the first frame: a full interval from its end
    if (now >= next_) {
        // Late: the next frame starts at once and the schedule starts again from it. Waiting
        // for the following slot instead would turn 43 frames a second into 30.
        next_ = now + interval_;
        return 0.0;
    }
    const double wait = next_ - now;
    next_ += interval_;
    return wait;
}

}  // namespace engine
