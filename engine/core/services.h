// Engine services (store, audio backend, ad network, input, renderer...) that the
// runtime holds for the components, keyed by type. The core knows none of them; each
// subsystem provides its own and components look them up.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Services {
  public:
    // Takes ownership; replaces a service of the same type.
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        entries_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
        return ref;
    }
    template <class T>
    T* find() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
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
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

}  // namespace engine
