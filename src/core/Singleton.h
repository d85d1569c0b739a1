#pragma once
// Base of the scene managers of which the game expects one live instance. The instance is a
// component placed in a scene; Instance() finds it (the first one on an active object, searching
// the loaded scenes) and caches it until that object is destroyed. Once an instance that survives
// scene loads has been destroyed, the app is quitting and Instance() answers null for the rest of
// that running game (a fresh runtime is a fresh game).
#include <mutex>

#include "engine/Engine.h"
#include "engine/World.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The live instance, or null.
    static T* Instance() {
        engine::Runtime* rt = engine::Runtime::TryCurrent();
        if (!rt) return nullptr;
        std::lock_guard<std::mutex> guard(_lock);
        Slot& slot = rt->GetWorld().Part<Slot>();
        if (slot.applicationIsQuitting) return nullptr;
        if (!slot.instance) slot.instance = rt->FindObjectOfType<T>();
        return slot.instance.get();
    }

    /// Managers that handle their own destruction must call this too.
    void OnDestroy() override {
        if (IsDontDestroyOnLoad()) CurrentSlot().applicationIsQuitting = true;
    }

    /// Tests start each case as a fresh process would (a fresh runtime does this by itself).
    static void ResetForTests() {
        std::lock_guard<std::mutex> guard(_lock);
        CurrentSlot() = Slot{};
    }
    static bool IsQuitting() { return CurrentSlot().applicationIsQuitting; }

private:
    // The cached instance and the quitting flag belong to one running game.
    struct Slot {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static Slot& CurrentSlot() { return engine::World::Get<Slot>(); }

    static bool IsDontDestroyOnLoad() {
        T* inst = CurrentSlot().instance.get();
        if (!inst) return false;
        using engine::HideFlags;
        return (inst->gameObject().GetHideFlags() & HideFlags::DontSave) == HideFlags::DontSave;
    }

    static inline std::mutex _lock;
};
