#pragma once
// The state of one running game: what a fresh process starts with and what the game changes as it
// plays (preferences in memory, application and quality state, the language and its tables, the
// analytics records, the data folder chosen at start-up, the game's scene singletons and template
// map). Each piece is a default-constructible struct reached through World::Get<S>().
//
// Every runtime owns one world. Before any runtime exists (start-up reading its options, tools),
// the pieces live in a start-up world; the next runtime takes that world over, so what start-up
// set is what the game sees, and the start-up world begins empty again. A runtime made while
// another one runs shares the outer runtime's world. So a fresh runtime is a fresh world, and two
// games in one process (tests) never see each other's state.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/TypeSlot.h"

namespace engine {

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running runtime, or the start-up world when none runs.
    static World& Current();

    /// The piece S of the current world, made on first use.
    template <class S>
    static S& Get() {
        return Current().Part<S>();
    }

    template <class S>
    S& Part() {
        const std::size_t slot = detail::TypeSlot<S>();
        if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<Holder<S>*>(bySlot_[slot])->value;
        const std::type_index key(typeid(S));
        auto it = parts_.find(key);
        if (it == parts_.end()) it = parts_.emplace(key, std::make_unique<Holder<S>>()).first;
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
        bySlot_[slot] = it->second.get();
        return static_cast<Holder<S>*>(it->second.get())->value;
    }

    /// Hands the start-up world over to a new runtime (which owns it from then on).
    static std::unique_ptr<World> TakeStartupWorld();
    /// Forgets everything the start-up world holds (a test starting as a fresh process would).
    static void ResetStartupWorld();

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class S>
    struct Holder final : HolderBase {
        S value = S();
    };
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> parts_;
    // The same pieces by their type's slot, for the look-ups of every frame.
    std::vector<HolderBase*> bySlot_;
};

}  // namespace engine
