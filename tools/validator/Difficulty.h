#pragma once
// How hard the levels feel: each level played a number of times by each player of the human
// family, summed up per level with 95 % intervals, judged against the band a level must keep
// (a level fails only when its interval lies wholly outside; a point outside whose interval is
// not is flagged), the groups of levels judged on their pooled attempts, and all of it written
// out as a table and a plot.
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

// A share's 95 % interval.
struct Interval {
    double lo = 0, hi = 1;
};
// Wilson's score interval of `hits` out of `n` (0 to 1 when n is 0).
Interval Wilson(int hits, int n);
// Newcombe's interval of the difference of two shares, hitsA / nA - hitsB / nB, from their
// Wilson intervals.
Interval DifferenceOf(int hitsA, int nA, int hitsB, int nB);

enum class Verdict { Ok, Flagged, Failed };
const char* NameOf(Verdict v);
// Within [least, most]: ok; the point outside but the interval reaching in: flagged; the
// interval wholly outside: failed.
Verdict Judge(double point, Interval interval, double least, double most);

struct LevelDifficulty {
    int level = 0;
    int attempts = 0;
    int wins = 0, tops = 0;
    double winRate = 0;
    double topShare = 0;         // attempts that reached the top multiplier
    Interval win, top;           // their 95 % intervals
    double medianMultiplier = 0; // of the won attempts
    double medianCoins = 0;      // coins collected, of the won attempts
    double medianPaid = 0;       // what Next pays, of the won attempts
    double meanPaid = 0;         // what Next pays on average for a won attempt
    double coinsPerAttempt = 0;  // what Next pays on average, a loss paying nothing
};

LevelDifficulty Summarise(int level, const std::vector<Attempt>& attempts);

// The band the average player's win rate keeps, by level.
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
// The finale is won less often than every other level of its world.
inline constexpr bool kFinaleHardest = true;

inline constexpr double kTopShareMost = 1.0 / 3;  // the top multiplier rewards a kept stack
// The slower player still wins every level this often.
inline constexpr double kSlowerFloor = 0.25;
// From level 16 on, the first half of the levels is won at least this much more often than the
// second half, on average: the trend is downward, slowly.
inline constexpr int kTrendFrom = 16;
inline constexpr double kTrendDrop = 0.0;

const BandRow* BandFor(int level);

// How the worlds keep their shape: their means, their top shares, their finales and the fall
// from world to world, in words; empty when they keep it. (A world's shape is judged on more
// attempts than a level's band: it is reported beside the verdicts, not one of them.)
std::vector<std::string> WorldShapeFaults(const std::vector<LevelDifficulty>& levels);

// The last level of every world from the first on (10, 20, ...) is its finale, the milestone
// harder than the levels around it, and the first level of the next world a breather.
enum class LevelRole { Plain, Milestone, Breather };
LevelRole RoleOf(int level);

// How a level stands against what its player must keep.
struct LevelJudgement {
    Verdict verdict = Verdict::Ok;
    std::string why;  // what is off, in words; empty when ok
};
// The average player: the band, and the top multiplier on at most a third of the attempts.
LevelJudgement JudgeAverage(const LevelDifficulty& d);
// The slower player: never below its floor.
LevelJudgement JudgeSlower(const LevelDifficulty& d);
// The better player: wins the level at least as often as the average one.
LevelJudgement JudgeBetter(const LevelDifficulty& better, const LevelDifficulty& average);

// A check of a group of levels on their pooled attempts.
struct GroupCheck {
    std::string what;
    bool difference = false;  // the value is a difference of two shares (else a share)
    double value = 0;
    Interval interval;
    Verdict verdict = Verdict::Ok;
    std::string why;
};
// The pooled win rate of each band row's levels and of each world from the second on (of those
// played).
struct GroupMean {
    int from = 0, to = 0;
    double minWin = 0, maxWin = 1;  // what the group's mean keeps
    int attempts = 0, wins = 0;
    double rate = 0;
    Interval interval;
};
std::vector<GroupMean> GroupMeans(const std::vector<LevelDifficulty>& levels);
// What is steady even at a few attempts a level: each group's mean within its band, milestones
// won less often than the plain levels, breathers more often than milestones, the later levels
// won no more often than the earlier ones.
std::vector<GroupCheck> CurveChecks(const std::vector<LevelDifficulty>& average);
// The better player reaches the top multiplier more often than the average one, over all levels.
GroupCheck TopMoreOften(const std::vector<LevelDifficulty>& better, const std::vector<LevelDifficulty>& average);

// The starting cubes and the bonus-road level a level was played with.
struct Kit {
    int cubeLevel = 1, coinLevel = 1;
};

// One player's curve: its rows in level order and their verdicts.
struct Curve {
    std::string name;
    std::vector<LevelDifficulty> levels;
    std::vector<LevelJudgement> verdicts;  // empty when the curve is not judged
};
// The table: the levels, the kit each was played with, the family's curves (the first the
// average player's, judged) and, when measured, the average player's curve with one cube.
struct CurveTable {
    std::vector<Kit> kits;  // one per level of the first curve
    std::vector<Curve> curves;
    Curve oneCube;          // empty levels when not measured
};

// The table as CSV, one row per level.
bool WriteCurveCsv(const std::string& path, const CurveTable& table, std::string* why);
// The plot: levels along x, the band shaded, each player's win rate as a line (the average one's
// interval as whiskers), the one-cube curve thin and grey, each group's means as a flat stroke
// over its levels, and the average player's share of top multipliers as green bars.
bool WriteCurvePng(const std::string& path, const CurveTable& table, std::string* why);

}  // namespace validator
