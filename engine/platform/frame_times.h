// The frame times of a windowed run: what `--print-fps` prints at exit and what the
// on-screen frame-time counter shows. A frame's time is from its start to the next
// frame's start, so it includes the frame-rate cap's wait; the first second (start-up,
// the first uploads) is left out of the summary. Times in seconds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
  public:
    // A frame that took seconds and started sinceStart seconds into the run.
    void add(double seconds, double sinceStart);
    // Frames counted in the summary (those after the first second).
    std::size_t count() const { return times_.size(); }
    // The p-th percentile (0..100) of the counted frame times, nearest rank; 0 with none.
    double percentile(double p) const;
    double median() const { return percentile(50.0); }
    // Counted frames that took longer than seconds (a 60 fps frame is 1/60 s).
    std::size_t slowerThan(double seconds) const;
    // "600 frames after the first second: median 12.5 ms (80.0 fps), 95th percentile
    // 15.1 ms (66.2 fps), 3 slower than 60 fps"; says so when the run was too short to count.
    std::string summary() const;

    // The recent frames' mean, for the on-screen counter: "16.7 ms  60 fps".
    std::string recentText() const;

  private:
    std::vector<double> times_;
    double recentSum_ = 0.0;  // exponential mean of every frame, the first second included
    bool recentSet_ = false;
};

}  // namespace engine
