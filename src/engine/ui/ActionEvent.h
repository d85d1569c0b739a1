#pragma once
// An interface event (a button's click, a slider's change, a paged view's new panel) whose
// actions come from two places: calls written in the scene or template file, and listeners
// added by code. File actions run first, in file order, then the code's, in the order added.
//
// In a file an action list is an array of calls on components of the same file:
//   "onClick": [{"target": "HUD/Menu", "component": "UIController", "method": "OpenShop"},
//               {"target": "Tabs", "component": "TabGroup", "method": "OnTabChange", "argument": 2}]
// A method registered with an argument gets "argument" when the file gives one, otherwise the
// event's own value (a slider's new value, a panel number).
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace engine {

/// One action read from a file: a method of a component.
struct PersistentCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    /// The file's argument; null when it gave none.
    Json argument;

    /// Calls the method if its component still exists; `eventValue` stands in for a missing argument.
    void Invoke(const Json& eventValue) const;
};

template <class... Args>
class ActionEvent {
public:
    using Handler = std::function<void(Args...)>;

    ListenerHandle AddListener(Handler h) { return listeners_.AddListener(std::move(h)); }
    template <class T>
    ListenerHandle AddListener(T* object, void (T::*method)(Args...)) {
        return listeners_.AddListener(object, method);
    }
    void RemoveListener(ListenerHandle h) { listeners_.RemoveListener(h); }
    template <class T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        listeners_.RemoveListener(object, method);
    }
    /// Removes every action, the file's included: afterwards only what is added next runs.
    void RemoveAllListeners() {
        persistent_.clear();
        listeners_.RemoveAllListeners();
    }
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
    /// File actions and code listeners together.
    size_t ActionCount() const { return persistent_.size() + listeners_.ListenerCount(); }

    void Invoke(Args... args) {
        if (!persistent_.empty()) {
            const Json value = ValueOf(args...);
            auto calls = persistent_;  // an action may clear or change the list
            for (const PersistentCall& c : calls) c.Invoke(value);
        }
        listeners_.Invoke(args...);
    }

private:
    static Json ValueOf() { return nullptr; }
    template <class A>
    static Json ValueOf(const A& a) {
        if constexpr (std::is_arithmetic_v<A> || std::is_same_v<A, std::string>)
            return Json(a);
        else
            return nullptr;
    }
    std::vector<PersistentCall> persistent_;
    Event<Args...> listeners_;
};

namespace detail {
/// Reads one call of an action list (target path, component type, method, optional argument).
PersistentCall ReadPersistentCall(const Json& v, BuildContext& ctx);
}  // namespace detail

template <class... Args>
struct FieldIO<ActionEvent<Args...>, void> {
    static void Read(const Json& v, ActionEvent<Args...>& out, BuildContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected an array of actions [{\"target\", \"component\", \"method\"}]");
        out.RemoveAllListeners();
        const std::string base = ctx.entry;
        size_t i = 0;
        for (const Json& e : v) {
            ctx.entry = base + "[" + std::to_string(i++) + "]";
            out.AddPersistentCall(detail::ReadPersistentCall(e, ctx));
        }
        ctx.entry = base;
    }
};

}  // namespace engine
