#pragma once
// The play state as the floors under the game controller read it: the rider, its path follower,
// its camera and the moving track. The game controller owns the state and provides this view of
// it; with no controller in the game, no state holds (nothing starts and nothing moves).
#include <algorithm>
#include <vector>

#include "core/GameState.h"
#include "core/Provided.h"

class PlayState {
public:
    virtual GameState CurrentState() const = 0;
    /// The run that finished was won.
    virtual bool IsWin() const = 0;

    /// A controller is live and its state is `state`.
    static bool Is(GameState state) {
        const PlayState* now = Provided<PlayState>::Get();
        return now && now->CurrentState() == state;
    }
    /// A controller is live and its run has finished won.
    static bool IsWon() {
        const PlayState* now = Provided<PlayState>::Get();
        return now && now->CurrentState() == GameState::Finish && now->IsWin();
    }

    /// For what reads the state every frame but only acts on a change (the level's movers):
    /// `seen` is set false whenever the state may have changed, until Unwatch.
    static void Watch(bool& seen) {
        seen = false;
        engine::World::Get<Watchers>().flags.push_back(&seen);
    }
    static void Unwatch(const bool& seen) { std::erase(engine::World::Get<Watchers>().flags, &seen); }
    /// The provider tells of a new state, and of its coming and going.
    static void Changed() {
        for (bool* seen : engine::World::Get<Watchers>().flags) *seen = false;
    }

protected:
    ~PlayState() = default;

private:
    struct Watchers {
        std::vector<bool*> flags;
    };
};

/// The run's state as the play state's provider keeps it: reads as the state, and setting a new
/// one tells every watcher.
class WatchedState {
public:
    WatchedState(GameState state = GameState::None) : state_(state) {}
    WatchedState& operator=(GameState state) {
        if (state != state_) {
            state_ = state;
            PlayState::Changed();
        }
        return *this;
    }
    operator GameState() const { return state_; }
    explicit operator int() const { return static_cast<int>(state_); }

private:
    GameState state_;
};
