#pragma once
// A component with an enabled flag and the lifecycle of the frame loop:
// Awake and OnEnable when it first becomes active, Start once before its first Update,
// Update, LateUpdate, OnDisable, OnDestroy, trigger contacts and application notifications.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Runs the routine's first part at once; later parts resume after the Updates of the frame
    /// in which each wait ends. The routine ends with this object (destroyed or deactivated).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls fn once, `seconds` of game time from now, between frames; not after this object is
    /// destroyed. The handle cancels it.
    InvokeHandle Invoke(std::function<void()> fn, float seconds);
    template <class T>
    InvokeHandle Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        return Invoke(std::function<void()>([self, method] { (self->*method)(); }), seconds);
    }
    void CancelInvoke(InvokeHandle handle);
    void CancelInvoke();

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Runtime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and no OnDisable since
    int updateIndex_ = -1;       // position in the runtime's behaviour list
};

}  // namespace engine
