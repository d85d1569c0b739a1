#pragma once
// The runs behind the validator's tables: the expert bot once per level and, when asked, each
// player of the human family a number of times per level, shared out among worker processes
// (a level's attempts too, so a long level does not hold the others up).
//
// The human attempts come in streams: the training stream, which the level tuner measures with,
// and the held-out stream, which every check of the curve uses; other stream numbers are further
// streams. No two attempts of any streams, levels and numbers share a seed.
#include <map>
#include <string>
#include <vector>

#include "Difficulty.h"
#include "Economy.h"

namespace validator {

struct RunRecord {
    bool started = false, finished = false, won = false, rodeToEnd = false;
    int coins = 0, multiplier = 0;
    double seconds = 0;
    int Paid() const { return won ? coins * multiplier : 0; }
};

inline constexpr unsigned kTrainStream = 1, kHoldoutStream = 2, kMostStream = 255;
inline constexpr int kMostLevel = 4095, kMostAttempts = 4095;

// The human model's seed for attempt `attempt` (from 1) of a level in a stream: distinct for
// every stream, level and attempt within the limits above.
unsigned HumanSeed(unsigned stream, int level, int attempt);

struct MeasurePlan {
    std::vector<int> levels;
    int attempts = 0;                  // per level and player; 0: only the expert plays
    unsigned stream = kHoldoutStream;
    std::vector<std::string> players;  // rows of the human family; the first one's earnings buy
    // With `bought`, every level is played with the upgrades the first player's earnings up to it
    // would have bought (the levels must be 1 to N); otherwise with `upgrades`.
    bool bought = false;
    Kit upgrades;
    bool oneCube = false;  // the first player also with no upgrades, beside
    int jobs = 1;
    std::string dataDir;   // the worker processes' player folders go below it
    bool progress = false; // a progress line on the standard error
};

struct Measurement {
    std::map<int, RunRecord> expert;
    // Per player of the plan, per level: its attempts in order.
    std::vector<std::map<int, std::vector<RunRecord>>> humans;
    std::map<int, std::vector<RunRecord>> oneCube;
    std::map<int, Kit> kits;  // what each level was played with
    Wallet wallet{EconomyRules{}};  // the first player's coins, when the upgrades were bought
};

// Plays the plan: in this process when jobs is 1, else in `jobs` worker processes. The runs of a
// worker that failed are missing.
Measurement Measure(const MeasurePlan& plan, const EconomyRules& rules);

}  // namespace validator
