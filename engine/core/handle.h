// Generation handles for anything that can be destroyed (objects and components).
//
// Every Tracked value owns a slot in one process-wide table; the slot's generation
// changes when the value is destroyed, so a Ref<T> taken earlier reads as empty
// afterwards. A stale reference is therefore a null check, never a dangling pointer.
// The table is used from the main thread only.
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
// The process-wide table, constant-initialized (so usable from any static
// initializer). Read inline by every Ref access; written by handle.cpp only.
inline std::vector<Slot> slots;
}  // namespace handle_detail

class Tracked {
  public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    HandleId handleId() const { return id_; }

    // The live value behind an id, or nullptr once it has been destroyed.
    static Tracked* resolve(HandleId id) {
        const auto& slots = handle_detail::slots;
        if (id.index >= slots.size()) return nullptr;
        const handle_detail::Slot& slot = slots[id.index];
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
