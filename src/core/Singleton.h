#pragma once
// Base of the scene managers of which the game expects one live instance. The instance is a
// component placed in a scene; Instance() finds it (the first one on an active object, searching
// the loaded scenes) and caches it until that object is destroyed. Once an instance that survives
// scene loads has been destroyed, the app is quitting and Instance() answers null for good.
#include <mutex>

#include "engine/Engine.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The live instance, or null.
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            engine::Runtime* rt = engine::Runtime::TryCurrent();
            _instance = rt ? rt->FindObjectOfType<T>() : nullptr;
        }
        return _instance.get();
    }

    /// Managers that handle their own destruction must call this too.
    void OnDestroy() override {
        if (IsDontDestroyOnLoad()) applicationIsQuitting = true;
    }

    /// Tests start each case as a fresh process would.
    static void ResetForTests() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance = nullptr;
        applicationIsQuitting = false;
    }
    static bool IsQuitting() { return applicationIsQuitting; }

private:
    static bool IsDontDestroyOnLoad() {
        T* inst = _instance.get();
        if (!inst) return false;
        using engine::HideFlags;
        return (inst->gameObject().GetHideFlags() & HideFlags::DontSave) == HideFlags::DontSave;
    }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};
