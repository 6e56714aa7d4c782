// Engine services (store, audio backend, ad network, input, renderer...) that the
// runtime holds for the components, keyed by type. The core knows none of them; each
// subsystem provides its own and components look them up.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Services {
  public:
    // Takes ownership; replaces a service of the same type.
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        entries_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
        const std::size_t slot = slotOf<T>();
        if (slot >= found_.size()) found_.resize(slot + 1, nullptr);
        found_[slot] = &ref;
        return ref;
    }
    // Components ask for their services every frame: an index, not a hash of the type.
    template <class T>
    T* find() const {
        const std::size_t slot = slotOf<T>();
        return slot < found_.size() ? static_cast<T*>(found_[slot]) : nullptr;
    }
    // The service of type T, default-constructed on first use: what each service's
    // static X::of(Runtime&) returns.
    template <class T>
    T& obtain() {
        if (T* t = find<T>()) return *t;
        return provide(std::make_shared<T>());
    }
    template <class T>
    void remove() {
        entries_.erase(std::type_index(typeid(T)));
        if (const std::size_t slot = slotOf<T>(); slot < found_.size()) found_[slot] = nullptr;
    }

  private:
    // One number per service type, the same in every runtime of the process.
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot().fetch_add(1);
        return slot;
    }
    static std::atomic<std::size_t>& nextSlot() {
        static std::atomic<std::size_t> next{0};
        return next;
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;  // owns them
    std::vector<void*> found_;                                            // by slot, nullptr when none
};

}  // namespace engine
