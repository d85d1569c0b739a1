#pragma once
// How hard the levels feel: each level played a number of times by the human model, summed up
// per level, held against the band a level must keep, and written out as a table and a plot.
#include <string>
#include <vector>

namespace validator {

// One run of a level by one player.
struct Attempt {
    bool won = false;
    bool top = false;        // reached the top multiplier of the bonus road
    int coins = 0;           // collected in the run
    int multiplier = 0;      // reached on the bonus road (0 when lost)
    int Paid() const { return won ? coins * multiplier : 0; }  // what Next pays
};

struct LevelDifficulty {
    int level = 0;
    int attempts = 0;
    double winRate = 0;
    double topShare = 0;         // attempts that reached the top multiplier
    double medianMultiplier = 0; // of the won attempts
    double medianCoins = 0;      // coins collected, of the won attempts
    double medianPaid = 0;       // what Next pays, of the won attempts
    double coinsPerAttempt = 0;  // what Next pays on average, a loss paying nothing
};

LevelDifficulty Summarise(int level, const std::vector<Attempt>& attempts);

// The band a level's human win rate keeps, by level.
struct BandRow {
    int from, to;
    double minWin, maxWin;
};
// The limits of the curve, written here once: every check and the plot read them.
inline constexpr BandRow kBand[] = {
    {1, 3, 0.90, 1.00},     // the first levels teach: nearly everyone wins them
    {4, 5, 0.65, 0.95},
    {6, 15, 0.65, 0.90},    // a new idea every level or two
    {16, 1000, 0.45, 0.80}, // the mixes, slowly harder
};
inline constexpr double kTopShareMost = 1.0 / 3;  // the top multiplier rewards a kept stack
// From level 16 on, the first half of the levels is won at least this much more often than the
// second half, on average: the trend is downward, slowly.
inline constexpr int kTrendFrom = 16;
inline constexpr double kTrendDrop = 0.0;

const BandRow* BandFor(int level);

// Every way the levels leave the band, in words; empty when they keep it.
std::vector<std::string> BandFaults(const std::vector<LevelDifficulty>& levels);

// The table as CSV, one row per level.
bool WriteCurveCsv(const std::string& path, const std::vector<LevelDifficulty>& levels, std::string* why);
// The plot: levels along x, the band shaded, the win rate (blue, left scale 0-100 %) and the
// median multiplier (orange, right scale 0-topMultiplier); the share of top multipliers in green.
bool WriteCurvePng(const std::string& path, const std::vector<LevelDifficulty>& levels, int topMultiplier,
                   std::string* why);

}  // namespace validator
