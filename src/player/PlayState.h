#pragma once
// The play state as the floors under the game controller read it: the rider, its path follower,
// its camera and the moving track. The game controller owns the state and provides this view of
// it; with no controller in the game, no state holds (nothing starts and nothing moves).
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

protected:
    ~PlayState() = default;
};
