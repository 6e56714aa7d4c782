/*
 * Turns each co_await in a routine into a RoutineWait on its promise, which the scheduler reads to
 * decide when to resume. await_transform prepares the wait and await_suspend stores it; awaiting
 * another routine may also carry on without suspending. The promise needs its scheduler and id
 * before the first resume, which RoutineScheduler::start sees to.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

namespace {
detail::RoutineWait timed(Kind kind, double until, const Time& t) {
    detail::RoutineWait w;
    w.kind = kind;
    w.until = until;
    // The scheduler's due() refuses until the frame count passes this, so even WaitSeconds{0}
    // lasts until the next frame.
    w.sinceFrame = t.frameCount();
    return w;
}
}  // namespace

void detail::RoutineTimedAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    promise.wait = std::move(wait);
}

// `until` is the time from which the wait is over: its end less kTimeTolerance, taken
// off once here rather than at every check.
detail::RoutineTimedAwaiter detail::RoutinePromise::await_transform(WaitSeconds w) {
    const Time& t = scheduler->time();
    return {*this, timed(Kind::ScaledTime, t.time() + w.seconds - kTimeTolerance, t)};
}

detail::RoutineTimedAwaiter detail::RoutinePromise::await_transform(WaitRealSeconds w) {
    const Time& t = scheduler->time();
    return {*this, timed(Kind::RealTime, t.unscaledTime() + w.seconds - kTimeTolerance, t)};
}

detail::RoutineTimedAwaiter detail::RoutinePromise::await_transform(NextFrame) {
    return {*this, timed(Kind::Frame, 0.0, scheduler->time())};
}

detail::RoutineTimedAwaiter detail::RoutinePromise::await_transform(WaitUntil w) {
    detail::RoutineWait wait = timed(Kind::Condition, 0.0, scheduler->time());
    wait.condition = std::move(w.condition);
    return {*this, std::move(wait)};
}

detail::RoutineChildAwaiter detail::RoutinePromise::await_transform(Routine&& child) {
    // The child is only moved here; it starts in await_suspend.
    return {*this, std::move(child), {}};
}

detail::RoutineChildAwaiter detail::RoutinePromise::await_transform(RoutineHandle other) {
    return {*this, {}, other};
}

bool detail::RoutineChildAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& s = *promise.scheduler;
    RoutineHandle target = existing;
    // Runs the child up to its first wait; the parent's id lets it be stopped together with the
    // parent. An empty Routine leaves the target at id 0, which reads as not running.
    if (child.valid()) target = s.startChild(std::move(child), promise.id);
    if (!s.running(target)) return false;  // finished without waiting: carry on at once
    detail::RoutineWait wait = timed(Kind::Routine, 0.0, s.time());
    wait.routine = target.id;
    promise.wait = std::move(wait);
    return true;
}

}  // namespace engine
