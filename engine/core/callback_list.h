// A list of parameterless callbacks that a scene builder wires and a component
// invokes at a named moment (onSixAM, onWin, ...). Invoking works on the list as it
// was when the invoke began, so a callback may add to or clear the list it was called
// from: what it adds runs from the next invoke on, and what it clears still runs in
// this one.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class CallbackList {
  public:
    using Callback = std::function<void()>;

    CallbackList() = default;
    // A copy is a list of its own (the callbacks copied), not a view of this one.
    CallbackList(const CallbackList& other) : callbacks_(copyOf(other.callbacks_)) {}
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) callbacks_ = copyOf(other.callbacks_);
        return *this;
    }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    void add(Callback callback) { writable().push_back(std::move(callback)); }
    void clear() {
        if (callbacks_) writable().clear();
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return callbacks_ ? callbacks_->size() : 0; }
    void invoke() const {
        // Held for the whole invoke: a change made meanwhile copies the list first
        // (writable), so this pass goes on over the callbacks it began with. An invoke
        // allocates nothing (it ran every frame on the runtime's own lists).
        const std::shared_ptr<const std::vector<Callback>> held = callbacks_;
        if (!held) return;
        for (const auto& c : *held)
            if (c) c();
    }
    void operator()() const { invoke(); }

  private:
    using List = std::vector<Callback>;
    static std::shared_ptr<List> copyOf(const std::shared_ptr<List>& list) {
        return list ? std::make_shared<List>(*list) : nullptr;
    }
    // The list to change: a fresh copy while an invoke still walks the current one.
    List& writable() {
        if (!callbacks_)
            callbacks_ = std::make_shared<List>();
        else if (callbacks_.use_count() > 1)
            callbacks_ = std::make_shared<List>(*callbacks_);
        return *callbacks_;
    }

    std::shared_ptr<List> callbacks_;
};

}  // namespace engine
