#pragma once
// One level of the real game played headless: the app opens on the loading scene, the play
// scene takes over, the level asked for is put on the road (as Next would), and a driver makes
// the touches every frame until the run ends or time runs out. The end state is read back for
// the level validator and the tests.
#include <functional>

#include "engine/Runtime.h"
#include "engine/Vector3.h"

namespace levelplay {

struct LevelRunResult {
    bool started = false;   // the play scene came up with the level asked for
    bool finished = false;  // the run ended (won or lost) within the time
    bool won = false;
    int level = 0;
    int coins = 0;
    int multiplier = 0;
    bool rodeToEnd = false;  // won at the end of the bonus road: the top multiplier for this player
    int stack = 0;
    engine::Vector3 riderPosition;
    float riderOffset = 0;
    double runSeconds = 0;  // from the start of play to the end of the run
};

// Called after every frame of the run with the runtime and the seconds since the level came up.
using LevelDriver = std::function<void(engine::Runtime&, double)>;

// Each call starts as a fresh install would, with a new player folder below the data folder in
// use at the first call.
LevelRunResult PlayLevel(int level, const LevelDriver& driver, double limitSeconds = 150);

}  // namespace levelplay
