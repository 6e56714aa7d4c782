#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {
// Slots freed by destruction, reused before the table grows.
std::vector<std::uint32_t>& freeSlots() {
    thread_local std::vector<std::uint32_t> free;
    return free;
}
}  // namespace

Tracked::Tracked() {
    auto& slots = handle_detail::slots;
    auto& free = freeSlots();
    if (!free.empty()) {
        id_.index = free.back();
        free.pop_back();
    } else {
        id_.index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    handle_detail::Slot& slot = slots[id_.index];
    slot.target = this;
    id_.generation = slot.generation;
}

Tracked::~Tracked() {
    handle_detail::Slot& slot = handle_detail::slots[id_.index];
    slot.target = nullptr;
    ++slot.generation;
    freeSlots().push_back(id_.index);
}

}  // namespace engine
