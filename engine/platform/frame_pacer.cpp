#include "engine/platform/frame_pacer.h"

namespace engine {

double FramePacer::waitAfterFrame(double now) {
    if (interval_ <= 0.0) return 0.0;
    if (next_ < 0.0 || now > next_ + interval_) next_ = now;  // first frame, or fell behind by a frame
    next_ += interval_;
    const double wait = next_ - now;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
