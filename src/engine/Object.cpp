/*
 * Gives each object a slot in the handle table and takes it back on destruction, reusing freed
 * slots last in, first out.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int g_nextInstanceId = 1;

}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {
    auto& slots = handleSlots_;
    if (slots.empty()) slots.emplace_back();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].used = true;
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    auto& slots = handleSlots_;
    slots[slot_].used = false;
    // Raised before the slot is offered again: a handle holding generation 1 fails once the slot
    // reads 2.
    ++slots[slot_].generation;
    FreeSlots().push_back(slot_);
}

}  // namespace engine
