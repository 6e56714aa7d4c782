// Background work in the browser: no threads (a page without cross-origin isolation has
// no shared memory), so the jobs wait in one queue that the frame loop works through
// after each frame, for a few milliseconds (runBackgroundWork), oldest list first.
#include <chrono>
#include <deque>

#include "engine/core/background_work.h"

namespace engine {

struct BackgroundWork::State {
    std::deque<Job> jobs;
};

namespace {
// Lists with jobs left, oldest first. Owned by their BackgroundWork; removed when it goes.
std::deque<std::weak_ptr<BackgroundWork::State>>& waiting() {
    static std::deque<std::weak_ptr<BackgroundWork::State>> lists;
    return lists;
}
}  // namespace

BackgroundWork::BackgroundWork(std::vector<Job> jobs) : state_(std::make_shared<State>()) {
    state_->jobs.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    if (!state_->jobs.empty()) waiting().push_back(state_);
}

BackgroundWork::~BackgroundWork() = default;  // its entry in the queue expires with it

bool BackgroundWork::finished() const {
    return state_->jobs.empty();
}

bool runBackgroundWork(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    auto& lists = waiting();
    bool ranOne = false;
    while (!lists.empty()) {
        std::shared_ptr<BackgroundWork::State> state = lists.front().lock();
        if (!state || state->jobs.empty()) {
            lists.pop_front();
            continue;
        }
        if (ranOne && Clock::now() >= until) return true;
        BackgroundWork::Job job = std::move(state->jobs.front());
        state->jobs.pop_front();
        job();
        ranOne = true;
    }
    return false;
}

}  // namespace engine
