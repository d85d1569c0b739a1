/*
 * Plays a controller's state graph for one component. Parameter values sit in values_, and each
 * entry of layers_ holds a current state, the time spent in it and the behaviour hooks of every
 * state. Bound builds both whenever the controller differs from the one last bound, and parameter,
 * state and update calls go through it first. Advance moves each layer's time, runs its update
 * hooks and then takes at most one transition; transitions and Play both change state through
 * SwitchState. Hooks receive the animator and may call back into it, so layers are indexed afresh
 * around hook calls.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/anim/AnimatorModule.h"

namespace engine {

using Graph = AnimatorController::Graph;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

ENGINE_REGISTER_COMPONENT(Animator, "Animator") {
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

// 32-bit FNV-1a over the bytes. The unsigned type makes the multiplication wrap in a defined way,
// and unsigned char stops bytes above 127 from being sign-extended before the xor.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // A negative index means the info describes no state, so no name matches, whatever the hashes
    // hold.
    if (stateIndex < 0) return false;
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// Lifecycle ------------------------------------------------------------------------------------

void Animator::Awake() { Bound(); }

void Animator::OnEnable() {
    // The first enable keeps what Awake bound. A later one starts over, with default parameters
    // and default states, unless the state is to be kept.
    if (wasDisabled_ && !keepAnimatorStateOnDisable) Rebind();
    wasDisabled_ = false;
    Runtime::Current().Get<AnimatorModule>().Add(*this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    // Uses Find with a null check where OnEnable uses Get, so disabling goes on without a module
    // to leave.
    if (auto* m = Runtime::Current().Find<AnimatorModule>()) m->Remove(*this);
}

// Binding --------------------------------------------------------------------------------------

const Graph* Animator::Bound() const {
    // Binding happens lazily, even from const getters, hence the cast.
    auto* self = const_cast<Animator*>(this);
    if (controller == boundTo_) return graph_;
    // Recorded before the graph is resolved and before any hook runs. A controller that fails to
    // resolve is then logged once, not on every call, and a hook that calls back into Bound gets
    // the graph instead of starting a second binding.
    self->boundTo_ = controller;
    self->graph_ = nullptr;
    self->values_.clear();
    self->layers_.clear();
    if (!controller) return nullptr;
    try {
        self->graph_ = &controller->Resolved();
    } catch (const LoadError& e) {
        Debug::LogError("Animator on '" + gameObject().Name() + "': " + e.what());
        return nullptr;
    }
    // One value per parameter in the controller's order, so an index from FindParameter serves
    // both lists. A trigger starts unset, and its default value is ignored.
    for (const auto& p : controller->parameters)
        self->values_.push_back({p.type == ParameterType::Trigger ? 0.0f : p.defaultValue, false});
    for (const auto& gl : graph_->layers) {
        LayerState ls;
        ls.state = gl.defaultState;
        ls.hooks.resize(gl.states.size());
        for (size_t s = 0; s < gl.states.size(); ++s)
            for (const std::string& name : gl.states[s].behaviours)
                ls.hooks[s].push_back(StateMachineBehaviour::Create(name));
        self->layers_.push_back(std::move(ls));
    }
    // States are entered only once all layers exist, because an enter hook may ask about or play a
    // state on another layer.
    for (size_t l = 0; l < layers_.size(); ++l) self->Enter(static_cast<int>(l), layers_[l].state, 0);
    return graph_;
}

void Animator::Rebind() {
    // Forgetting the bound controller makes a non-null one look new to Bound, which then resets
    // parameters and enters the default states. Exit hooks of the current states do not run.
    boundTo_ = nullptr;
    graph_ = nullptr;
    Bound();
}

// Parameters -----------------------------------------------------------------------------------

const Animator::Value* Animator::Find(int id, ParameterType expected, const char* op) const {
    const Graph* g = Bound();
    if (!g) return nullptr;
    int i = g->FindParameter(id);
    if (i < 0) {
        Debug::LogWarning("Animator on '" + gameObject().Name() + "': " + op + ": no parameter with hash " +
                          std::to_string(id));
        return nullptr;
    }
    ParameterType actual = controller->parameters[i].type;
    // Types must match exactly, with one exception: GetBool may read a trigger, though SetBool may
    // not write one.
    bool fits = actual == expected || (expected == ParameterType::Bool && actual == ParameterType::Trigger &&
                                       std::string_view(op) == "GetBool");
    if (!fits) {
        Debug::LogWarning("Animator on '" + gameObject().Name() + "': " + op + ": parameter '" +
                          controller->parameters[i].name + "' is of another type");
        return nullptr;
    }
    // Points into values_, so it holds only until the next binding refills that list.
    return &values_[i];
}

Animator::Value* Animator::Find(int id, ParameterType expected, const char* op) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, expected, op));
}

void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, ParameterType::Trigger, "SetTrigger")) v->trigger = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, ParameterType::Trigger, "ResetTrigger")) v->trigger = false;
}
void Animator::SetInteger(int id, int value) {
    // Integers are stored as floats, exact up to 16777216 in magnitude; 16777217 would read back
    // as 16777216.
    if (Value* v = Find(id, ParameterType::Int, "SetInteger")) v->number = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id, ParameterType::Int, "GetInteger");
    return v ? static_cast<int>(v->number) : 0;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, ParameterType::Float, "SetFloat")) v->number = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, ParameterType::Float, "GetFloat");
    return v ? v->number : 0.0f;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, ParameterType::Bool, "SetBool")) v->number = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, ParameterType::Bool, "GetBool");
    // Triggers use the flag and bools the number, so this one test answers for both.
    return v && (v->trigger || v->number != 0);
}

// States ---------------------------------------------------------------------------------------

int Animator::LayerCount() const { return Bound() ? static_cast<int>(layers_.size()) : 0; }

bool Animator::HasState(int layerIndex, int stateNameHash) const {
    const Graph* g = Bound();
    return g && g->FindState(layerIndex, stateNameHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    AnimatorStateInfo info;
    const Graph* g = Bound();
    if (!g || layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return info;
    const LayerState& ls = layers_[layerIndex];
    const Graph::State& s = g->layers[layerIndex].states[ls.state];
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.length;
    info.loop = s.loop;
    // Not wrapped at one: time 3 in a state of length 2 gives 1.5, one full pass and a half.
    info.normalizedTime = ls.time / s.length;
    info.stateIndex = ls.state;
    return info;
}

// A negative layer searches all of them in order, and the first one with the state switches while
// the rest stay as they are. Playing the current state restarts it, with its exit and enter hooks.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const Graph* g = Bound();
    if (!g) return;
    const int hash = StringToHash(stateName);
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l)
        if ((layer < 0 || layer == l) && g->FindState(l, hash) >= 0)
            return SwitchState(l, g->FindState(l, hash), normalizedTime);
    Debug::LogWarning("Animator on '" + gameObject().Name() + "': Play: no state named '" + std::string(stateName) +
                      "'");
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const Graph* g = Bound();
    if (!g) return;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l)
        if ((layer < 0 || layer == l) && g->FindState(l, stateNameHash) >= 0)
            return SwitchState(l, g->FindState(l, stateNameHash), normalizedTime);
    Debug::LogWarning("Animator on '" + gameObject().Name() + "': Play: no state with hash " +
                      std::to_string(stateNameHash));
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.time = normalizedTime * graph_->layers[layer].states[state].length;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    // The list is looked up again at each step rather than through ls, which would dangle if a
    // hook rebound the animator.
    for (size_t i = 0; i < layers_[layer].hooks[state].size(); ++i)
        layers_[layer].hooks[state][i]->OnStateEnter(*this, info, layer);
}

void Animator::SwitchState(int layer, int state, float normalizedTime) {
    // Taken before the switch, so exit hooks see the state being left and the time it had reached.
    const AnimatorStateInfo leaving = GetCurrentAnimatorStateInfo(layer);
    const int from = layers_[layer].state;
    for (size_t i = 0; i < layers_[layer].hooks[from].size(); ++i)
        layers_[layer].hooks[from][i]->OnStateExit(*this, leaving, layer);
    Enter(layer, state, normalizedTime);
}

// Update ---------------------------------------------------------------------------------------

namespace {

// With an exit time below one pass, a looping state offers the transition once per pass, as the
// time crosses it; otherwise the transition is open from the exit time on.
bool ExitTimeReached(const Graph::State& s, float before, float now, float exitTime) {
    // With exit time 0.75, going from 1.7 to 1.8 passes, as floor(1.05) = 1 exceeds floor(0.95) =
    // 0. The next step from 1.8 to 1.9 does not, since both floors are 1.
    if (!s.loop || exitTime >= 1) return now >= exitTime;
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

}  // namespace

// All conditions must hold, and an empty list does, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const Graph::Transition& t) const {
    for (const Graph::Condition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::Trigger:
                ok = v.trigger;
                break;
            case ConditionMode::Equals:
                ok = v.number == c.value;
                break;
            case ConditionMode::NotEqual:
                ok = v.number != c.value;
                break;
            case ConditionMode::Greater:
                ok = v.number > c.value;
                break;
            case ConditionMode::Less:
                ok = v.number < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    const Graph* g = Bound();
    if (!g) return;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const int state = layers_[l].state;
        const Graph::State& s = g->layers[l].states[state];
        // Both times are in passes of this state, as the exit time is, so the test below can see a
        // crossing between them.
        const float before = layers_[l].time / s.length;
        layers_[l].time += dt * speed * s.speed;
        const float now = layers_[l].time / s.length;
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
        for (size_t i = 0; i < layers_[l].hooks[state].size(); ++i)
            layers_[l].hooks[state][i]->OnStateUpdate(*this, info, l);
        // The layers now belong to another graph, while g and s still describe the old one.
        if (graph_ != g) return;                  // a hook rebound the animator
        if (layers_[l].state != state) continue;  // a hook played another state
        for (const Graph::Transition& t : g->layers[l].transitions) {
            if (t.from >= 0 && t.from != state) continue;
            // Without this, a transition from any state would restart its own target on every
            // update while its conditions held.
            if (t.from < 0 && t.to == state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(s, before, now, t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only when the whole transition is taken; one blocked by another
            // condition stays set for later. Clearing comes before the switch, so a trigger set by
            // an exit or enter hook survives. Layers further on no longer see a trigger used here.
            for (const Graph::Condition& c : t.conditions)
                if (c.mode == ConditionMode::Trigger) values_[c.parameter].trigger = false;
            SwitchState(l, t.to, 0);
            // The first fitting transition in list order wins, and the new state's own transitions
            // wait for the next update.
            break;
        }
    }
}

}  // namespace engine
