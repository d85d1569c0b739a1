#pragma once
// The runs behind the validator's tables: the expert bot once per level and, when asked, the
// human model a number of times, with the levels shared out among worker processes.
#include <map>
#include <string>
#include <vector>

namespace validator {

struct RunRecord {
    bool started = false, finished = false, won = false, rodeToEnd = false;
    int coins = 0, multiplier = 0;
    double seconds = 0;
};

struct LevelRuns {
    RunRecord expert;
    std::vector<RunRecord> humans;  // attempt i played with the seed HumanSeed(level, i)
};

// The human model's seed for attempt i (from 1) of a level: every attempt of every level differs.
unsigned HumanSeed(int level, int attempt);

// Plays every level of `levels`: in this process when jobs is 1, else in `jobs` child processes
// (each with its own player folder below `dataDir`). Levels whose worker failed are missing.
std::map<int, LevelRuns> PlayAll(const std::vector<int>& levels, int humans, int jobs, const std::string& dataDir);

}  // namespace validator
