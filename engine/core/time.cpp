#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(float realSeconds) {
    realSeconds = held_ ? 0.f : std::max(0.f, realSeconds);
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::takeFixedSteps() {
    // A small epsilon keeps 50 frames of 0.02 s from yielding 49 steps through rounding.
    const double step = fixedDeltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    return steps;
}

}  // namespace engine
