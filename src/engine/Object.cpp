#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    uint32_t generation = 1;
    bool used = false;
};

// Slot 0 is never handed out, so a default handle is always absent.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int g_nextInstanceId = 1;

}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {
    auto& slots = Slots();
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
    auto& slots = Slots();
    slots[slot_].used = false;
    ++slots[slot_].generation;
    FreeSlots().push_back(slot_);
}

bool Object::HandleAlive(uint32_t slot, uint32_t generation) {
    const auto& slots = Slots();
    return slot != 0 && slot < slots.size() && slots[slot].used && slots[slot].generation == generation;
}

}  // namespace engine
