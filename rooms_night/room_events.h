// The two ways the rooms night tells others about a new room number: a callback list
// that the scene builder wires (invoked with the number), and a notification that
// components subscribe to and unsubscribe from at run time. Both invoke a copy, so a
// callback may add, remove or clear entries while it runs; an entry removed during a
// send is still called in that send.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rooms {

class RoomNumberCallbacks {
  public:
    using Callback = std::function<void(int)>;
    void add(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void clear() { callbacks_.clear(); }
    std::size_t size() const { return callbacks_.size(); }
    void invoke(int roomNumber) const {
        const auto copy = callbacks_;
        for (const auto& c : copy)
            if (c) c(roomNumber);
    }

  private:
    std::vector<Callback> callbacks_;
};

class RoomNotification {
  public:
    using Callback = std::function<void(int)>;
    // Returns a token for unsubscribe; never 0.
    std::uint64_t subscribe(Callback callback) {
        entries_.push_back({++next_, std::move(callback)});
        return next_;
    }
    // Unknown or already removed tokens are ignored.
    void unsubscribe(std::uint64_t token) {
        std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
    }
    std::size_t subscribers() const { return entries_.size(); }
    void send(int roomNumber) const {
        const auto copy = entries_;
        for (const auto& e : copy)
            if (e.callback) e.callback(roomNumber);
    }

  private:
    struct Entry {
        std::uint64_t token;
        Callback callback;
    };
    std::vector<Entry> entries_;
    std::uint64_t next_ = 0;
};

}  // namespace rooms
