#pragma once
// The play state that every per-frame component of the play scene consults.
#include <cstdint>

enum class GameState : int32_t {
    None = 0,     ///< the level is assembled and the main menu is shown; nothing moves
    Playing = 1,  ///< the run is under way
    Pause = 2,    ///< declared; nothing enters it
    Finish = 3,   ///< the run has ended; the result screen is due or shown
};
