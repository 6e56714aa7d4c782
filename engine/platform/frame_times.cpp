/*
 * Collects frame durations and turns them into text. add() feeds two separate records: a running
 * mean for recentText(), which takes every valid frame, and the list times_, which starts after
 * the first second and is what percentile(), slowerThan() and summary() read.
 */
#include "engine/platform/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
constexpr double kSkipSeconds = 1.0;
constexpr double kRecentWeight = 0.1;  // about the last ten frames

std::string msAndFps(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f ms (%.1f fps)", seconds * 1000.0,
                  seconds > 0.0 ? 1.0 / seconds : 0.0);
    return buf;
}
}  // namespace

void FrameTimes::add(double seconds, double sinceStart) {
    if (!(seconds >= 0.0)) return;  // a clock step backwards, or NaN
    // The first frame seeds the mean, so it does not climb from zero. After that a mean of 16 ms
    // and a frame of 26 ms give 16 + 10 * 0.1 = 17 ms.
    recentSum_ = recentSet_ ? recentSum_ + (seconds - recentSum_) * kRecentWeight : seconds;
    recentSet_ = true;
    if (sinceStart >= kSkipSeconds) times_.push_back(seconds);
}

// Sorts a copy on each call. With 10 frames, p = 95 gives rank ceil(9.5) = 10, the slowest; p = 50
// gives rank 5, the lower of the two middle ones.
double FrameTimes::percentile(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // p = 0 gives rank 0, which is raised to 1 so that the subtraction cannot wrap below zero.
    const auto at = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

std::size_t FrameTimes::slowerThan(double seconds) const {
    return static_cast<std::size_t>(
        std::count_if(times_.begin(), times_.end(), [seconds](double t) { return t > seconds; }));
}

std::string FrameTimes::summary() const {
    if (times_.empty()) return "frame times: the run ended within its first second; nothing to count";
    // A frame paced to exactly 60 fps can come out a few microseconds long.
    constexpr double kSixtyFps = 1.0 / 60.0 + 0.0005;
    // The limit is about 16.67 + 0.5 = 17.17 ms, so a 17 ms frame is not reported as slow.
    return std::to_string(times_.size()) + " frames after the first second: median " + msAndFps(median()) +
           ", 95th percentile " + msAndFps(percentile(95.0)) + ", " + std::to_string(slowerThan(kSixtyFps)) +
           " slower than 60 fps";
}

std::string FrameTimes::recentText() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps", recentSum_ * 1000.0,
                  recentSum_ > 0.0 ? 1.0 / recentSum_ : 0.0);
    return buf;
}

}  // namespace engine
