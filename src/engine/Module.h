#pragma once
// A part of the engine that takes a turn in the frame loop (physics, tweens, input, UI, sound...).
// Modules are made on first use by Runtime::Get<M>() and live as long as the runtime.
namespace engine {

class Component;
class GameObject;

class Module {
public:
    virtual ~Module() = default;
    /// Lower runs first within each phase.
    virtual int Order() const { return 0; }
    /// After the clock advanced, before Start and the physics steps (input, pointer routing).
    virtual void BeginFrame() {}
    /// One fixed physics step; contacts found here are delivered before the next step.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update, routines and delayed calls (tweens, animation state machines).
    virtual void AfterRoutines(float /*dt*/) {}
    /// After LateUpdate (particles, sound, interface layout).
    virtual void AfterLateUpdate(float /*dt*/) {}
    /// After the frame's deferred destruction.
    virtual void EndOfFrame() {}
    /// The object stopped being active in the hierarchy (itself or through an ancestor).
    virtual void OnObjectDeactivated(GameObject& /*go*/) {}
    /// The object (the top of a subtree that became active) is active again, before its
    /// behaviours hear OnEnable.
    virtual void OnObjectActivated(GameObject& /*go*/) {}
    /// The object is about to be freed (its components' OnDestroy has run).
    virtual void OnObjectDestroyed(GameObject& /*go*/) {}
    /// A single component is about to be freed.
    virtual void OnComponentDestroyed(Component& /*c*/) {}
};

}  // namespace engine
