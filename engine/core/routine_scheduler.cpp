#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Routine routine, const Component* owner) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<Task>(Task{routine.release(), owner, nextId_++});
    // The Task lives on the heap, so this pointer holds even if the routine starts others and
    // tasks_ reallocates.
    Task* raw = task.get();
    raw->handle.promise().scheduler = this;
    raw->handle.promise().id = raw->id;
    // Listed before it runs, so that the routine can already be found, and stopped, during its
    // first step.
    tasks_.push_back(std::move(task));
    run(*raw);
    return RoutineHandle{raw->id};
}

RoutineHandle RoutineScheduler::startChild(Routine routine, std::uint64_t parentId) {
    const Task* parent = find(parentId);
    const RoutineHandle child = start(std::move(routine), parent ? parent->owner : nullptr);
    // The child may already have ended in its first step; find then gives null and there is
    // nothing to link.
    if (Task* t = find(child.id)) t->parent = parentId;
    return child;
}

RoutineScheduler::Task* RoutineScheduler::find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    // Ids grow with start order, so the list is sorted by id.
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                               [](const std::unique_ptr<Task>& t, std::uint64_t v) { return t->id < v; });
    // A finished task still in the list counts as absent, so old handles read as not running
    // before and after compaction.
    return it != tasks_.end() && (*it)->id == id && !(*it)->finished ? it->get() : nullptr;
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    const Task* t = find(handle.id);
    return t && !t->stopRequested;
}

// One entry for each running routine, so an owner can appear several times, and null stands for a
// routine without one.
std::vector<const Component*> RoutineScheduler::owners() const {
    std::vector<const Component*> out;
    for (const auto& t : tasks_)
        if (!t->finished && !t->stopRequested) out.push_back(t->owner);
    return out;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->stopRequested; }));
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (Task* t = find(handle.id)) {
        // The frame of a routine on the call stack cannot be destroyed under it. This happens when
        // a routine stops itself, or when a child stops its parent during its first step.
        if (t->executing)
            t->stopRequested = true;  // abandoned when control comes back to the scheduler
        else
            finish(*t);
    }
}

void RoutineScheduler::stopAllOwnedBy(const Component* owner) {
    // Loops by index because stopping destroys a routine's locals, and a destructor that starts a
    // routine would invalidate iterators.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.finished && t.owner == owner) stop(RoutineHandle{t.id});
    }
}

void RoutineScheduler::stopAll() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.finished) stop(RoutineHandle{t.id});
    }
    compact();
}

inline bool RoutineScheduler::due(const Task& task) const {
    const detail::RoutineWait& w = task.handle.promise().wait;
    if (time_.frameCount() <= w.sinceFrame) return false;
    switch (w.kind) {
        case Kind::None:
        case Kind::Frame:
            return true;
        case Kind::ScaledTime:
            return time_.time() >= w.until;
        case Kind::RealTime:
            return time_.unscaledTime() >= w.until;
        case Kind::Routine:
            return find(w.routine) == nullptr;
        case Kind::Condition:
            return !w.condition || w.condition();
    }
    return true;
}

void RoutineScheduler::run(Task& task) {
    task.executing = true;
    // Runs can nest: when routine 5 starts routine 6, the id goes from 5 to 6 and back to 5. It is
    // 0 again only when the outermost run returns.
    const std::uint64_t outer = std::exchange(runningId_, task.id);
    // Cleared before resuming, because the next co_await writes the new wait during resume().
    task.handle.promise().wait = {};
    task.handle.resume();
    runningId_ = outer;
    task.executing = false;
    auto& promise = task.handle.promise();
    // The promise caught the exception inside the coroutine; rethrowing it here is how its message
    // is read. Only this task and its children end, and the caller carries on.
    if (promise.exception) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        log::error("routine of '", task.owner ? task.owner->name() : std::string("(none)"),
                   "' stopped by an exception: ", what);
        finish(task);
        return;
    }
    // Covers a stop requested during the step as well as a routine that reached its end.
    if (task.stopRequested || task.handle.done()) finish(task);
}

void RoutineScheduler::finish(Task& task) {
    if (task.finished) return;
    // Marked before the frame is destroyed, so a stop of the same routine from a local's
    // destructor finds nothing and cannot destroy the frame twice.
    task.finished = true;
    task.handle.destroy();
    task.handle = {};
    needsCompaction_ = true;
    // A child is only awaited by its parent: once the parent is gone nothing waits for
    // it, and it must not go on acting for an abandoned sequence. (A child that ended
    // first is already finished; one still running is stopped.)
    const std::uint64_t id = task.id;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        // stop leads back to finish, so grandchildren are ended in the same way.
        if (!t.finished && t.parent == id) stop(RoutineHandle{t.id});
    }
}

void RoutineScheduler::resumeDue() {
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task* t = tasks_[i].get();
        if (t->finished || t->executing || t->stopRequested) continue;
        if (!due(*t)) continue;
        run(*t);
        if (t->finished) resumeWaitersOf(t->id, i);
    }
    if (needsCompaction_) compact();
}

void RoutineScheduler::resumeWaitersOf(std::uint64_t id, std::size_t before) {
    // Only those visited earlier in this pass: the later ones see the end when their
    // turn comes. A waiter that already ran this frame is not due (sinceFrame).
    for (std::size_t j = 0; j < before; ++j) {
        Task* w = tasks_[j].get();
        if (w->finished || w->executing || w->stopRequested) continue;
        const detail::RoutineWait& wait = w->handle.promise().wait;
        if (wait.kind != Kind::Routine || wait.routine != id || time_.frameCount() <= wait.sinceFrame) continue;
        run(*w);
        if (w->finished) resumeWaitersOf(w->id, j);
    }
}

void RoutineScheduler::compact() {
    // Never while a routine is on the stack: its Task must stay where it is.
    if (runningId_ != 0) return;
    // Erasing keeps the remaining order, and so the sorting by id that find needs.
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->finished; });
    needsCompaction_ = false;
}

}  // namespace engine
