/*
 * Reads animator controllers from JSON and resolves them into a graph of indices and hashes. The
 * records at the top map JSON keys to struct fields, and the loader at the bottom parses the text,
 * fills a controller through those records and then calls Resolved. Resolved checks every
 * cross-reference, throws on the first fault and caches the graph, so later calls return the same
 * one. Names are matched by the hash from Animator::StringToHash.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {
namespace {

// Adds a field whose JSON text picks one value of an enum. The choices are copied into the reader,
// but the name is kept as a bare pointer, so it has to outlive the registration; the callers pass
// literals. The match is exact and case-sensitive.
template <class E>
void AddChoiceField(TypeInfo& info, const char* name, std::vector<std::pair<const char*, E>> choices,
                    std::function<E&(void*)> target) {
    info.fields.push_back({name, [choices, target, name](void* self, const Json& v, BuildContext& ctx) {
                               if (v.is_string())
                                   for (const auto& [text, value] : choices)
                                       if (v.get<std::string>() == text) {
                                           target(self) = value;
                                           return;
                                       }
                               // Reached both for text that matches no choice and for a value that
                               // is not text at all. For two choices the list reads "a", "b", with
                               // the comma put before each entry but the first.
                               std::string allowed;
                               for (const auto& c : choices)
                                   allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + c.first + "\"";
                               ctx.Fail(std::string("\"") + name + "\" must be one of " + allowed);
                           }});
}

}  // namespace

ENGINE_REGISTER_RECORD(AnimatorController::Parameter, "AnimatorControllerParameter") {
    using P = AnimatorController::Parameter;
    using T = AnimatorController::ParameterType;
    type.Field("name", &P::name);
    AddChoiceField<T>(type.Info(), "type",
                      {{"trigger", T::Trigger}, {"int", T::Int}, {"float", T::Float}, {"bool", T::Bool}},
                      [](void* self) -> T& { return static_cast<P*>(self)->type; });
    // Read by hand because a single float holds the default of every parameter type: true becomes
    // 1, false becomes 0, and a number such as -1 is taken as a float.
    type.Info().fields.push_back({"default", [](void* self, const Json& v, BuildContext& ctx) {
                                      if (v.is_boolean())
                                          static_cast<P*>(self)->defaultValue = v.get<bool>() ? 1.0f : 0.0f;
                                      else if (v.is_number())
                                          static_cast<P*>(self)->defaultValue = detail::ReadFloat(v, ctx);
                                      else
                                          ctx.Fail("a parameter's default is a number or true/false");
                                  }});
}

ENGINE_REGISTER_RECORD(AnimatorController::Condition, "AnimatorCondition") {
    using C = AnimatorController::Condition;
    using M = AnimatorController::ConditionMode;
    type.Field("param", &C::param).Field("value", &C::value);
    AddChoiceField<M>(type.Info(), "mode",
                      {{"trigger", M::Trigger},
                       {"equals", M::Equals},
                       {"notEqual", M::NotEqual},
                       {"greater", M::Greater},
                       {"less", M::Less}},
                      [](void* self) -> M& { return static_cast<C*>(self)->mode; });
}

ENGINE_REGISTER_RECORD(AnimatorController::State, "AnimatorState") {
    using S = AnimatorController::State;
    type.Field("name", &S::name)
        .Field("length", &S::length)
        .Field("loop", &S::loop)
        .Field("speed", &S::speed)
        .Field("behaviours", &S::behaviours);
}

ENGINE_REGISTER_RECORD(AnimatorController::Transition, "AnimatorTransition") {
    using T = AnimatorController::Transition;
    type.Field("from", &T::from)
        .Field("to", &T::to)
        .Field("conditions", &T::conditions)
        .Field("hasExitTime", &T::hasExitTime)
        .Field("exitTime", &T::exitTime)
        .Field("canTransitionToSelf", &T::canTransitionToSelf);
}

ENGINE_REGISTER_RECORD(AnimatorController::Layer, "AnimatorControllerLayer") {
    using L = AnimatorController::Layer;
    type.Field("name", &L::name)
        .Field("defaultState", &L::defaultState)
        .Field("states", &L::states)
        .Field("transitions", &L::transitions);
}

ENGINE_REGISTER_ASSET(AnimatorController, "AnimatorController") {
    type.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

// Resolved adds one hash per parameter in file order, so the index returned here also fits the
// controller's own parameter list. Returns -1 when nothing matches.
int AnimatorController::Graph::FindParameter(int hash) const {
    for (size_t i = 0; i < parameterHashes.size(); ++i)
        if (parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

// A state answers to its short name or its layer-qualified one, so "Jump" and "Base Layer.Jump"
// give the same index. A layer out of range gives -1, just as an unknown state does.
int AnimatorController::Graph::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// Builds the graph in a local and stores it only after the last check. A throw leaves the cache
// empty, and the next call checks again from the start. Once stored, later edits to the parameters
// or layers no longer reach the graph.
const AnimatorController::Graph& AnimatorController::Resolved() const {
    if (graph_) return *graph_;
    // Always throws, and the code below depends on it: an index of -1 never gets past its check to
    // be used.
    auto fail = [&](const std::string& where, const std::string& why) -> void {
        throw LoadError(Name() + ": " + where + ": " + why);
    };
    auto g = std::make_shared<Graph>();
    std::set<std::string> names;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (p.name.empty()) fail(where, "a parameter needs a name");
        if (!names.insert(p.name).second) fail(where, "parameter '" + p.name + "' is listed twice");
        g->parameterHashes.push_back(Animator::StringToHash(p.name));
    }
    if (layers.empty()) fail("layers", "a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
        const Layer& l = layers[li];
        const std::string lw = "layers[" + std::to_string(li) + "]";
        Graph::Layer gl;
        if (l.states.empty()) fail(lw, "a layer needs at least one state");
        std::set<std::string> stateNames;
        for (size_t si = 0; si < l.states.size(); ++si) {
            const State& s = l.states[si];
            const std::string sw = lw + ".states[" + std::to_string(si) + "]";
            if (s.name.empty()) fail(sw, "a state needs a name");
            if (!stateNames.insert(s.name).second) fail(sw, "state '" + s.name + "' is listed twice");
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // lengths; a plain "<= 0" would let NaN through.
            if (!(s.length > 0)) fail(sw, "a state's length must be more than 0 seconds");
            // Behaviour types have to be registered before the controller is resolved, since their
            // names are looked up right here.
            for (const std::string& b : s.behaviours)
                if (!StateMachineBehaviour::IsRegistered(b)) fail(sw, "no state behaviour type named '" + b + "'");
            gl.states.push_back({Animator::StringToHash(s.name), Animator::StringToHash(l.name + "." + s.name),
                                 s.length, s.loop, s.speed, s.behaviours});
        }
        // The layer goes into the graph before its transitions are read, because stateIndex
        // searches the graph. From here on gl is moved from, and the layer is reached through out.
        g->layers.push_back(std::move(gl));
        const int layerIndex = static_cast<int>(li);
        auto stateIndex = [&](const std::string& name) {
            return g->FindState(layerIndex, Animator::StringToHash(name));
        };
        Graph::Layer& out = g->layers.back();
        // An empty name leaves the index at 0, the first state, which exists because a layer
        // without states was refused above.
        if (!l.defaultState.empty()) {
            out.defaultState = stateIndex(l.defaultState);
            if (out.defaultState < 0) fail(lw + ".defaultState", "no state named '" + l.defaultState + "'");
        }
        // Two lists put the "Any" transitions first while each group keeps its file order. Written
        // as Idle to Run, Any to Jump, Run to Idle, they end up as Any to Jump, Idle to Run, Run
        // to Idle.
        std::vector<Graph::Transition> fromAny, fromStates;
        for (size_t ti = 0; ti < l.transitions.size(); ++ti) {
            const Transition& t = l.transitions[ti];
            const std::string tw = lw + ".transitions[" + std::to_string(ti) + "]";
            Graph::Transition gt;
            // -1 stands for "Any" and is also what a failed lookup returns, so the next check
            // tests the text again to tell them apart. A state that is itself called "Any" can be
            // a source only by its layer-qualified name.
            gt.from = t.from == "Any" ? -1 : stateIndex(t.from);
            if (t.from != "Any" && gt.from < 0) fail(tw, "no state named '" + t.from + "' to leave");
            gt.to = stateIndex(t.to);
            if (gt.to < 0) fail(tw, "no state named '" + t.to + "' to enter");
            if (!t.hasExitTime && t.conditions.empty())
                fail(tw, "a transition needs conditions or an exit time (it would fire on every update)");
            // Values above 1 are accepted, since normalized time counts completed loops: 2.5 means
            // halfway through the third pass of a looping state.
            if (t.hasExitTime && t.exitTime < 0) fail(tw, "exitTime must not be negative");
            gt.hasExitTime = t.hasExitTime;
            gt.exitTime = t.exitTime;
            gt.canTransitionToSelf = t.canTransitionToSelf;
            for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
                const Condition& c = t.conditions[ci];
                const std::string cw = tw + ".conditions[" + std::to_string(ci) + "]";
                int p = g->FindParameter(Animator::StringToHash(c.param));
                if (p < 0) fail(cw, "no parameter named '" + c.param + "'");
                const bool isTrigger = parameters[p].type == ParameterType::Trigger;
                // Refuses the mismatch in both directions: a trigger parameter tested with
                // "equals", and an int, float or bool tested with "trigger". The message depends
                // on which side is the trigger.
                if (isTrigger != (c.mode == ConditionMode::Trigger))
                    fail(cw, isTrigger
                                 ? "trigger '" + c.param + "' takes the mode \"trigger\""
                                 : "the mode \"trigger\" needs a trigger parameter, '" + c.param + "' is not one");
                gt.conditions.push_back({p, c.mode, c.value});
            }
            (gt.from < 0 ? fromAny : fromStates).push_back(std::move(gt));
        }
        out.transitions = std::move(fromAny);
        out.transitions.insert(out.transitions.end(), fromStates.begin(), fromStates.end());
    }
    // The graph becomes visible only now, complete and from then on const.
    graph_ = std::move(g);
    return *graph_;
}

namespace {
// A controller loaded by name is checked at once, so a bad state name is reported with its file
// before a character tries to use it.
const bool g_controllerLoader = [] {
    // Registered from a static initializer; the bool exists only to make the lambda run. A null
    // result means there was no text under that name, while a faulty graph is reported by a throw.
    Resources::RegisterLoader(
        std::type_index(typeid(AnimatorController)), [](const std::string& name) -> std::unique_ptr<Asset> {
            auto text = Resources::LoadText(name);
            if (!text) return nullptr;
            Json doc = ParseJsonText(*text, name);
            BuildContext ctx;
            ctx.file = name;
            ctx.entry = "(asset)";
            if (FileType(doc) != "AnimatorController")
                ctx.Fail("not an animator controller (its \"type\" must be \"AnimatorController\")");
            auto c = std::make_unique<AnimatorController>();
            // Set before Resolved runs, because its error messages begin with the controller's
            // name.
            c->SetName(name);
            // "type" tells the kind of file and is not among the registered fields, so it is taken
            // out before the keys are matched to fields.
            doc.erase("type");
            detail::ReadRecord(c.get(), *TypeRegistry::Get().Of<AnimatorController>(), doc, ctx);
            // Called for its checks and for the graph it caches. If it throws, the unique_ptr
            // frees the controller.
            c->Resolved();
            return c;
        });
    return true;
}();
}  // namespace

}  // namespace engine
