// A list of parameterless callbacks that a scene builder wires and a component
// invokes at a named moment (onSixAM, onWin, ...). Invoking works on a copy, so a
// callback may add to or clear the list it was called from.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class CallbackList {
  public:
    using Callback = std::function<void()>;

    void add(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void clear() { callbacks_.clear(); }
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }
    void invoke() const {
        const auto copy = callbacks_;
        for (const auto& c : copy)
            if (c) c();
    }
    void operator()() const { invoke(); }

  private:
    std::vector<Callback> callbacks_;
};

}  // namespace engine
