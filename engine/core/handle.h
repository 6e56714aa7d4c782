// Generation handles for anything that can be destroyed (objects and components).
//
// Every Tracked value owns a slot in its thread's table; the slot's generation
// changes when the value is destroyed, so a Ref<T> taken earlier reads as empty
// afterwards. A stale reference is therefore a null check, never a dangling pointer.
// A value must be destroyed on the thread that created it (the engine's main
// thread, or the one thread that runs a simulated game).
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace engine {

struct HandleId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

class Tracked;

namespace handle_detail {
struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
};
// The table of this thread: each thread runs its own game (a simulation runs one
// per core), and a value lives and dies on the thread that made it. Read inline by
// every Ref access; written by handle.cpp only.
// Every Ref access reads the table through a plain pointer and count: thread locals
// with constant initial values are read directly, where one with a constructor (the
// vector) costs a guarded call on each access, and Ref::get is on every frame's path.
inline thread_local Slot* slotData = nullptr;
inline thread_local std::uint32_t slotCount = 0;
// The table itself, which slotData and slotCount mirror.
const std::vector<Slot>& slots();
}  // namespace handle_detail

class Tracked {
  public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    HandleId handleId() const { return id_; }

    // The live value behind an id, or nullptr once it has been destroyed.
    static Tracked* resolve(HandleId id) {
        if (id.index >= handle_detail::slotCount) return nullptr;
        const handle_detail::Slot& slot = handle_detail::slotData[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

  protected:
    Tracked();
    ~Tracked();

  private:
    HandleId id_;
};

// A weak, copyable reference. Reads as empty once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id_ = static_cast<const Tracked*>(target)->handleId();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Tracked::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { id_ = {}; }

  private:
    HandleId id_;
};

}  // namespace engine
