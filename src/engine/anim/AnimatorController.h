#pragma once
// The state machines of a character, written as a data asset ("type": "AnimatorController"):
// parameters with types and defaults, and layers of states with the transitions between them.
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Idle", "type": "int", "default": -1}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "length": 2, "loop": true, "behaviours": ["ResetIdle"]},
//                           {"name": "Jump", "length": 0.5}],
//                "transitions": [
//                    {"from": "Any", "to": "Jump", "conditions": [{"param": "Jump", "mode": "trigger"}]},
//                    {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}
//
// Parameter types: "trigger", "int", "float", "bool". Condition modes: "trigger" (trigger
// parameters only), "equals", "notEqual", "greater", "less" (against "value"). A transition fires
// when all its conditions hold and, with hasExitTime, once the state's normalized time reaches
// exitTime. "from": "Any" transitions are tried first, then those of the current state, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/TypeRegistry.h"

namespace engine {

class AnimatorController : public Asset {
    ENGINE_TYPE(AnimatorController);

public:
    enum class ParameterType { Trigger, Int, Float, Bool };
    enum class ConditionMode { Trigger, Equals, NotEqual, Greater, Less };

    struct Parameter {
        ENGINE_TYPE(Parameter);
        std::string name;
        ParameterType type = ParameterType::Float;
        /// The starting value (triggers start unset; bools read 0 or 1).
        float defaultValue = 0;
    };
    struct Condition {
        ENGINE_TYPE(Condition);
        std::string param;
        ConditionMode mode = ConditionMode::Trigger;
        float value = 0;
    };
    struct State {
        ENGINE_TYPE(State);
        std::string name;
        /// Seconds of one pass through the state.
        float length = 1;
        bool loop = false;
        float speed = 1;
        /// Registered StateMachineBehaviour type names.
        std::vector<std::string> behaviours;
    };
    struct Transition {
        ENGINE_TYPE(Transition);
        /// A state name, or "Any" for a transition from every state.
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        /// Normalized time of the source state at which the transition may fire.
        float exitTime = 1;
        /// Whether an "Any" transition may re-enter the state it leads to.
        bool canTransitionToSelf = false;
    };
    struct Layer {
        ENGINE_TYPE(Layer);
        std::string name = "Base Layer";
        /// Empty: the first state.
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    /// The controller with names resolved to indices, as the animator runs it.
    struct Graph {
        struct Condition {
            int parameter = 0;
            ConditionMode mode = ConditionMode::Trigger;
            float value = 0;
        };
        struct Transition {
            int from = -1;  // -1: any state
            int to = 0;
            std::vector<Condition> conditions;
            bool hasExitTime = false;
            float exitTime = 1;
            bool canTransitionToSelf = false;
        };
        struct State {
            int shortNameHash = 0;
            int fullPathHash = 0;
            float length = 1;
            bool loop = false;
            float speed = 1;
            std::vector<std::string> behaviours;
        };
        struct Layer {
            std::vector<State> states;
            std::vector<Transition> transitions;  // "Any" transitions first
            int defaultState = 0;
        };
        std::vector<int> parameterHashes;
        std::vector<Layer> layers;

        int FindParameter(int hash) const;
        int FindState(int layer, int hash) const;
    };

    /// Checks the controller and resolves its names; throws LoadError naming the entry at fault.
    /// Done once; a controller loaded by name is checked when it is loaded.
    const Graph& Resolved() const;

private:
    mutable std::shared_ptr<const Graph> graph_;
};

}  // namespace engine
