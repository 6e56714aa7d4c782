// Work done away from the frames: a list of small jobs (one clip, one texture) that the
// game wants soon but not now. On the desktop they run in order on a thread of their own,
// below the main thread's priority; in the browser, which has no threads without shared
// memory, the frame loop runs them between frames, a few milliseconds' worth at a time
// (runBackgroundWork). Either way a job is not to be waited for: whoever needs a job's
// result first makes it itself (each job guards its result with std::call_once, so a
// result is made once whoever gets there first, and a caller on the desktop waits only
// for the job already under way).
//
// Destroying the work stops it: the job under way finishes, the others are dropped.
// Jobs run on another thread on the desktop: what they touch must be theirs alone, or
// guarded as above.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class BackgroundWork {
  public:
    using Job = std::function<void()>;
    explicit BackgroundWork(std::vector<Job> jobs);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    // Every job has run (or was dropped).
    bool finished() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// Where jobs wait for the frame loop (the browser), runs them for about `seconds`, at
// least one if any waits; returns whether any still waits. On the desktop it returns
// false at once: a thread runs them.
bool runBackgroundWork(double seconds);

}  // namespace engine
