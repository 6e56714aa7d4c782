#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {
struct Table {
    std::vector<handle_detail::Slot> slots;
    std::vector<std::uint32_t> free;  // slots freed by destruction, reused before the table grows
    void mirror() {
        handle_detail::slotData = slots.data();
        handle_detail::slotCount = static_cast<std::uint32_t>(slots.size());
    }
    ~Table() {
        slots.clear();
        mirror();
    }
};
Table& table() {
    thread_local Table t;
    return t;
}
}  // namespace

const std::vector<handle_detail::Slot>& handle_detail::slots() {
    return table().slots;
}

Tracked::Tracked() {
    Table& t = table();
    if (!t.free.empty()) {
        id_.index = t.free.back();
        t.free.pop_back();
    } else {
        id_.index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        t.mirror();
    }
    handle_detail::Slot& slot = t.slots[id_.index];
    slot.target = this;
    id_.generation = slot.generation;
}

Tracked::~Tracked() {
    // A value outliving its thread's table (destroyed in another thread-exit
    // destructor) has nothing left to clear.
    if (id_.index >= handle_detail::slotCount) return;
    handle_detail::Slot& slot = handle_detail::slotData[id_.index];
    slot.target = nullptr;
    ++slot.generation;
    table().free.push_back(id_.index);
}

}  // namespace engine
