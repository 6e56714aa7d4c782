// Routines: timed sequences written as C++20 coroutines.
//
//   engine::Routine blink(Lamp& lamp) {
//       for (;;) {
//           lamp.toggle();
//           co_await engine::WaitSeconds{0.5f};      // scaled: holds while time scale is 0
//       }
//   }
//   handle = startRoutine(blink(*this));
//
// A Routine is a move-only, lazily started task. Component::startRoutine hands it to
// the scene's scheduler, which runs it at once up to its first wait and afterwards
// resumes it after the update step of the frame its wait ends in, in start order.
// Every wait lasts at least one frame. Awaitables: WaitSeconds (scaled time),
// WaitRealSeconds (unscaled time), NextFrame, WaitUntil (a condition polled once a
// frame), another Routine (started as a child and awaited) or a RoutineHandle.
// Stopping a routine abandons it at its wait (its locals are destroyed). An exception
// escaping a routine is logged with the owner's name and stops that routine only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler;

// The coroutine machinery behind Routine: what a suspended routine waits for, its
// promise and its awaiters. Only the scheduler and the awaitables above use them.
namespace detail {

// What a suspended routine waits for; written by its awaiters, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Routine, Condition };
    Kind kind = Kind::None;
    double until = 0.0;  // a timed wait is over from this time on (kTimeTolerance taken off)
    std::int64_t sinceFrame = 0;
    std::uint64_t routine = 0;
    std::function<bool()> condition;
};

struct RoutinePromise;

}  // namespace detail

class Routine {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<detail::RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset();
    Handle handle_;
};

namespace detail {

struct RoutineTimedAwaiter {
    RoutinePromise& promise;
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

struct RoutineChildAwaiter {
    RoutinePromise& promise;
    Routine child;
    RoutineHandle existing;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    RoutineWait wait;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    RoutineTimedAwaiter await_transform(WaitSeconds w);
    RoutineTimedAwaiter await_transform(WaitRealSeconds w);
    RoutineTimedAwaiter await_transform(NextFrame);
    RoutineTimedAwaiter await_transform(WaitUntil w);
    RoutineChildAwaiter await_transform(Routine&& child);
    RoutineChildAwaiter await_transform(RoutineHandle other);
};

}  // namespace detail

inline void Routine::reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
}

}  // namespace engine
