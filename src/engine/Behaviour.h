#pragma once
// A component with an enabled flag and the lifecycle of the frame loop:
// Awake and OnEnable when it first becomes active, Start once before its first Update,
// Update, LateUpdate, OnDisable, OnDestroy, trigger contacts and application notifications.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;
namespace detail {
template <class T>
void NoteTurns(T& b);
}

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
    // The frame's turns the behaviour's type has a use for (its own FixedUpdate, Update or
    // LateUpdate; see detail::TurnsOf), and its place in the runtime's list of each.
    uint8_t turns_ = 0b111;
    int turnIndex_[3] = {-1, -1, -1};
    template <class T>
    friend void detail::NoteTurns(T& b);
};

namespace detail {
enum : uint8_t { kFixedUpdateTurn = 1, kUpdateTurn = 2, kLateUpdateTurn = 4 };

// A hook's own when the member it names is not Behaviour's.
template <class Member>
constexpr bool OwnHook(Member) {
    return !std::is_same_v<Member, void (Behaviour::*)()>;
}

// Whether T has a FixedUpdate, Update or LateUpdate of its own (or of a base below Behaviour):
// a hook that only Behaviour's empty one answers takes no turn. One that cannot be seen from
// here (not public) is taken to be its own.
template <class T>
constexpr uint8_t TurnsOf() {
    uint8_t turns = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (OwnHook(&T::FixedUpdate)) turns |= kFixedUpdateTurn;
    } else {
        turns |= kFixedUpdateTurn;
    }
    if constexpr (requires { &T::Update; }) {
        if (OwnHook(&T::Update)) turns |= kUpdateTurn;
    } else {
        turns |= kUpdateTurn;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (OwnHook(&T::LateUpdate)) turns |= kLateUpdateTurn;
    } else {
        turns |= kLateUpdateTurn;
    }
    return turns;
}

template <class T>
void NoteTurns(T& b) {
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(b).turns_ = TurnsOf<T>();
}
}  // namespace detail

}  // namespace engine
