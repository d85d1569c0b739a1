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

// Forgets the managers of an earlier run and moves to a new, empty player folder below the data
// folder in use at the first call: what follows starts as a fresh install would.
void FreshStart();
// The runs that follow make their player folders below `folder` (a worker process of its own
// among others that share the data folder).
void PlayBelow(const std::string& folder);

// Each call starts as a fresh install would, with a new player folder below the data folder in
// use at the first call. The game is laid out for a screen of the size given.
LevelRunResult PlayLevel(int level, const LevelDriver& driver, double limitSeconds = 150, int screenWidth = 1080,
                         int screenHeight = 1920);

// The upgrades a player has bought in the main menu: the starting cubes' and the bonus road's
// levels (1 before any upgrade).
struct Upgrades {
    int cubeBonusLevel = 1;
    int coinBonusLevel = 1;
};
// The same, for a player who has bought `upgrades`: they are bought in the menu before the run,
// one level at a time, as the menu's buttons buy them (the coins are not asked for).
LevelRunResult PlayLevel(int level, const Upgrades& upgrades, const LevelDriver& driver, double limitSeconds = 150);

// Called after every frame of a replayed level with the runtime and the number of the run
// (0 for the first play, 1 for the first Play Again...). Make the touches for the next frame.
using ReplayDriver = std::function<void(engine::Runtime&, int run)>;

// Plays the level once and then `replays` more times by Play Again on the result panel, as a
// player who retries would, in one session (pools and buffers kept from run to run). Each run
// ends when it is won or lost, or after `limitSeconds`. Returns how many runs ended.
int PlayLevelAgain(int level, int replays, const ReplayDriver& driver, double limitSeconds = 150);

}  // namespace levelplay
