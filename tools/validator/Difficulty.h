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
// The first world (levels 1-10) teaches, level by level:
inline constexpr BandRow kBand[] = {
    {1, 3, 0.90, 1.00},     // the first levels teach: nearly everyone wins them
    {4, 5, 0.65, 0.95},
    {6, 10, 0.65, 0.90},    // a new idea every level or two
};
// From the second world on a world is ten levels (11-20, 21-30, ...), and what a level must keep
// follows from its place in its world:
inline constexpr int kLevelsPerWorld = 10;
inline constexpr BandRow kWorldFirst{0, 0, 0.80, 1.00};   // it brings the world's idea, gently
inline constexpr BandRow kWorldMiddle{0, 0, 0.45, 0.90};
inline constexpr BandRow kWorldFinale{0, 0, 0.40, 0.65};  // the last level, the hardest of its world
// A world as a whole (its levels' attempts together):
inline constexpr double kWorldMeanMin = 0.60, kWorldMeanMax = 0.85;
// the top multiplier is reached on this share of a world's attempts, so a kept stack pays the most
// now and then, not always:
inline constexpr double kWorldTopMin = 0.05, kWorldTopMax = 0.25;
// and the worlds' means, fitted by a line over worlds 2-10, fall by this many points a world:
inline constexpr double kWorldDropMin = 1.0, kWorldDropMax = 3.0;
// The slower player of the family wins every level at least this often.
inline constexpr double kSlowerPlayerMin = 0.25;
// The finale is won less often than every other level of its world.
inline constexpr bool kFinaleHardest = true;

const BandRow* BandFor(int level);

// How the worlds keep their shape: their means, their top shares, their finales and the fall
// from world to world, in words; empty when they keep it. (Not part of BandFaults: a world's
// shape is judged on more attempts than a level's band.)
std::vector<std::string> WorldShapeFaults(const std::vector<LevelDifficulty>& levels);

// Every way the levels leave the band, in words; empty when they keep it.
std::vector<std::string> BandFaults(const std::vector<LevelDifficulty>& levels);

// The table as CSV, one row per level.
bool WriteCurveCsv(const std::string& path, const std::vector<LevelDifficulty>& levels, std::string* why);
// The plot: levels along x, the band shaded, the win rate (blue, left scale 0-100 %) and the
// median multiplier (orange, right scale 0-topMultiplier); the share of top multipliers in green.
bool WriteCurvePng(const std::string& path, const std::vector<LevelDifficulty>& levels, int topMultiplier,
                   std::string* why);

}  // namespace validator
