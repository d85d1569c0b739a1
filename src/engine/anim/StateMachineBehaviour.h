#pragma once
// A hook attached to states of an animator controller: it hears when its state is entered,
// updated and left. Not a scene component: each animator makes its own instances from the type
// names listed in the controller, so a hook may keep state per character.
//
//   class ResetIdle : public engine::StateMachineBehaviour {
//       void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo&, int) override { ... }
//   };
//   ENGINE_REGISTER_STATE_BEHAVIOUR(ResetIdle, "ResetIdle");

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The state was entered (by a transition, by Play, or as the default state).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}
    /// Once per animator update while the state is current.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}
    /// The state is being left; `info` is the state being left.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    /// Makes a type nameable in controller files. Returns true (for static registration).
    static bool Register(std::string name, Factory factory);
    static bool IsRegistered(std::string_view name);
    /// A new instance of the named type; null when no type has that name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace engine

#define ENGINE_REGISTER_STATE_BEHAVIOUR(Type, Name)                           \
    static const bool ENGINE_SMB_CONCAT(engineStateBehaviour_, __COUNTER__) = \
        ::engine::StateMachineBehaviour::Register(                            \
            Name, [] { return std::unique_ptr<::engine::StateMachineBehaviour>(new Type()); })
#define ENGINE_SMB_CONCAT_INNER(a, b) a##b
#define ENGINE_SMB_CONCAT(a, b) ENGINE_SMB_CONCAT_INNER(a, b)
