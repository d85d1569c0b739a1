#pragma once
// Base of everything that lives in a scene (objects and their components) and of loaded assets'
// identity. Every object owns a slot in a global table; handles (engine::Ref) compare the slot's
// generation, so a handle to a destroyed object reads as absent.
#include <cstdint>
#include <string>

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
    static bool HandleAlive(uint32_t slot, uint32_t generation);

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
};

}  // namespace engine
