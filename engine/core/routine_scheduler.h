// Runs the routines of one scene. Each routine belongs to an owner (a component,
// identified by pointer; the scene stops an owner's routines before it goes away).
// Resume passes visit routines in start order; routines started during a pass wait
// for the next frame after their first run. A routine waiting for another (its child,
// or one awaited by handle) resumes in the pass that other one ends in, right after it,
// so that awaiting a routine adds no frame of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Time;
class Component;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns an empty handle for an empty routine.
    RoutineHandle start(Routine routine, const Component* owner);
    // Starts a routine awaited by another; it shares the parent's owner and ends with
    // the parent: stopping a routine also stops the child it waits for.
    RoutineHandle startChild(Routine routine, std::uint64_t parentId);
    void stop(RoutineHandle handle);
    void stopAllOwnedBy(const Component* owner);
    void stopAll();
    bool running(RoutineHandle handle) const;
    std::size_t runningCount() const;
    // The owners of the routines still running (a soak checks none outlived its scene).
    std::vector<const Component*> owners() const;

    // One pass after the update step.
    void resumeDue();

    const Time& time() const { return time_; }

  private:
    struct Task {
        Routine::Handle handle;
        const Component* owner;
        std::uint64_t id;
        bool finished = false;
        bool executing = false;
        bool stopRequested = false;
        std::uint64_t parent = 0;  // the routine awaiting this one as its child, if any
    };
    Task* find(std::uint64_t id) const;
    bool due(const Task& task) const;
    void run(Task& task);
    // Runs the routines among the first `before` that wait for routine `id`, just ended.
    void resumeWaitersOf(std::uint64_t id, std::size_t before);
    void finish(Task& task);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
