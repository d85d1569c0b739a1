#pragma once
// Base of everything that lives in a scene (objects and their components) and of loaded assets'
// identity. Every object owns a slot in a global table; handles (engine::Ref) compare the slot's
// generation, so a handle to a destroyed object reads as absent.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the life of the process; never reused.
    int GetInstanceID() const { return instanceId_; }

    // Handle plumbing (used by Ref).
    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    static bool HandleAlive(uint32_t slot, uint32_t generation) {
        return slot != 0 && slot < handleSlots_.size() && handleSlots_[slot].used &&
               handleSlots_[slot].generation == generation;
    }

private:
    struct HandleSlotState {
        uint32_t generation = 1;
        bool used = false;
    };
    // Read by every handle on every use, so it is read in place. Slot 0 is never handed out, so a
    // default handle is always absent. Constant-initialised: there before any object is made.
    static inline std::vector<HandleSlotState> handleSlots_;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
};

}  // namespace engine
