/*
 * Binds one action entry of a file to a live component while the file is being read, and runs it
 * later when the event fires. All looking up by name happens in the reading, so a wrong path, type
 * or method is reported there rather than at the first click, and a call only has to check that
 * its component still exists.
 */
#include "engine/ui/ActionEvent.h"

#include "engine/GameObject.h"

namespace engine {

void PersistentCall::Invoke(const Json& eventValue) const {
    Component* c = target.get();
    if (!c || !method) return;
    // Registered methods take the component as their own type; components derive from
    // Component first, so the object's address is the same seen as either.
    if (!method->takesArgument)
        method->invoke(c, nullptr);
    else
        method->invoke(c, argument.is_null() ? eventValue : argument);
}

namespace detail {

PersistentCall ReadPersistentCall(const Json& v, BuildContext& ctx) {
    if (!v.is_object()) ctx.Fail("an action is an object with \"target\", \"component\" and \"method\"");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
            ctx.Fail("unknown key '" + it.key() + "' in an action");
    if (!v.contains("target") || !v["target"].is_string()) ctx.Fail("an action needs a \"target\" object path");
    if (!v.contains("component") || !v["component"].is_string()) ctx.Fail("an action needs a \"component\" type name");
    if (!v.contains("method") || !v["method"].is_string()) ctx.Fail("an action needs a \"method\" name");
    const std::string path = v["target"].get<std::string>();
    const std::string typeName = v["component"].get<std::string>();
    const std::string methodName = v["method"].get<std::string>();
    // From here on each result is used right after its check, so the code counts on Fail not
    // returning.
    GameObject* go = ctx.ResolvePath(path);
    if (!go) ctx.Fail("no object at path '" + path + "'");
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component) ctx.Fail("unknown component '" + typeName + "'");
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) ctx.Fail(typeName + " has no method '" + methodName + "' that actions may call");
    // The first component in the object's order that passes isInstance gets the call; with two of
    // one type, the second can't be reached this way.
    Component* target = nullptr;
    for (const auto& c : go->Components())
        if (type->isInstance(*c)) {
            target = c.get();
            break;
        }
    if (!target) ctx.Fail("the object at '" + path + "' has no " + typeName);
    PersistentCall call;
    call.target = target;
    call.method = method;
    // An explicit null ends up the same as no argument: Invoke then passes the event's value.
    if (v.contains("argument")) call.argument = v["argument"];
    return call;
}

}  // namespace detail
}  // namespace engine
