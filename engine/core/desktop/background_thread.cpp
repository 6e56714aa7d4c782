// Background work on the desktop: one thread per list of jobs, at a lower priority than
// the main thread and the rasterizer's, so sound and textures are made when a core is free.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/background_work.h"

namespace engine {

struct BackgroundWork::State {
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::thread thread;
};

BackgroundWork::BackgroundWork(std::vector<Job> jobs) : state_(std::make_shared<State>()) {
    state_->thread = std::thread([state = state_.get(), jobs = std::move(jobs)] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        for (const Job& job : jobs) {
            if (state->stop.load(std::memory_order_relaxed)) break;
            job();
        }
        state->finished = true;
    });
}

BackgroundWork::~BackgroundWork() {
    state_->stop = true;
    if (state_->thread.joinable()) state_->thread.join();
}

bool BackgroundWork::finished() const {
    return state_->finished;
}

bool runBackgroundWork(double) {
    return false;
}

}  // namespace engine
