#pragma once
// A service that a higher floor of the game gives to the floors below it, which name only the
// interface they need: the rider asks for the play state and for pool cubes without knowing the
// game controller or the pool. The component that fills the interface provides itself while it
// lives (in Awake, withdrawn in OnDestroy); Get() answers null when none is live. What is
// provided belongs to one running game, like the singletons' caches.
#include "engine/Engine.h"
#include "engine/World.h"

template <class Interface>
class Provided {
public:
    /// The live provider, or null.
    static Interface* Get() {
        Slot& slot = engine::World::Get<Slot>();
        return slot.owner ? slot.service : nullptr;
    }
    /// `owner` (the component that is `service`) provides it from now on.
    static void Provide(engine::Behaviour& owner, Interface& service) {
        Slot& slot = engine::World::Get<Slot>();
        slot.owner = &owner;
        slot.service = &service;
    }
    /// `owner` goes: what it provided is no longer there (another provider's stays).
    static void Withdraw(const engine::Behaviour& owner) {
        Slot& slot = engine::World::Get<Slot>();
        if (slot.owner.get() == &owner) slot = Slot{};
    }

private:
    struct Slot {
        engine::Ref<engine::Behaviour> owner;  // the service is read only while its owner lives
        Interface* service = nullptr;
    };
};
