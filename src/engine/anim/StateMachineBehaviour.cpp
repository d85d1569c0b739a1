/*
 * Maps type names to factories, so that names in a controller can be checked and later turned into
 * new instances.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {
namespace {

// The map is built on first use, so registrations from static initializers work in whatever order
// the source files start. The transparent comparison allows lookups by string_view.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

bool StateMachineBehaviour::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[std::move(name)] = std::move(factory);
    return true;
}

bool StateMachineBehaviour::IsRegistered(std::string_view name) { return Factories().count(name) > 0; }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
