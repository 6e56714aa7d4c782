#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Tracked::Tracked() {
    Table& t = table();
    if (!t.free.empty()) {
        id_.index = t.free.back();
        t.free.pop_back();
    } else {
        id_.index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& slot = t.slots[id_.index];
    slot.target = this;
    id_.generation = slot.generation;
}

Tracked::~Tracked() {
    Table& t = table();
    Slot& slot = t.slots[id_.index];
    slot.target = nullptr;
    ++slot.generation;
    t.free.push_back(id_.index);
}

Tracked* Tracked::resolve(HandleId id) {
    const Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace engine
