#pragma once
// Runs a character's state machines: holds the parameter values, the current state of each layer
// and its time, fires transitions on triggers, conditions and exit times, and calls the state
// hooks. The animation module advances every active animator once per frame, after the routines.
//
//   static const int Jump = engine::Animator::StringToHash("Jump");
//   if (!anim->GetCurrentAnimatorStateInfo(0).IsName("Jump")) anim->SetTrigger(Jump);
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_TYPE(Animator);

public:
    /// The id of a parameter or state name: a stable 32-bit hash (FNV-1a) of its bytes.
    static int StringToHash(std::string_view name);

    /// A trigger stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    /// Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    /// Switches to the named state at once (exit hooks of the old state, then enter hooks of the
    /// new one). layer -1: the first layer that has the state. An unknown state is logged.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    int LayerCount() const;
    bool HasState(int layerIndex, int stateNameHash) const;
    /// Back to the controller's defaults: every parameter and every layer's default state.
    void Rebind();

    /// One update of the state machines by `dt` seconds (the animation module calls this).
    void Advance(float dt);

    // Fields the scene sets.
    const AnimatorController* controller = nullptr;
    /// Multiplies the time of every state.
    float speed = 1;
    /// Without it, deactivating the character returns it to its default state and parameters.
    bool keepAnimatorStateOnDisable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float number = 0;  // ints, floats and bools (0/1)
        bool trigger = false;
    };
    struct LayerState {
        int state = 0;
        float time = 0;                                                          // seconds in the current state
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;  // per state
    };

    /// The running graph, bound to `controller`; null when there is none or it is faulty.
    const AnimatorController::Graph* Bound() const;
    Value* Find(int id, AnimatorController::ParameterType expected, const char* op);
    const Value* Find(int id, AnimatorController::ParameterType expected, const char* op) const;
    bool ConditionsHold(const AnimatorController::Graph::Transition& t) const;
    void Enter(int layer, int state, float normalizedTime);
    void SwitchState(int layer, int state, float normalizedTime);

    const AnimatorController* boundTo_ = nullptr;
    const AnimatorController::Graph* graph_ = nullptr;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    bool wasDisabled_ = false;
};

}  // namespace engine
