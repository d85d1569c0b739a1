// pendlow_validate: checks every shipped level through the game's own loader and template map,
// then lets the autoplay bot play each well-formed one headless in the real scenes; see --help.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "Difficulty.h"
#include "Economy.h"
#include "HumanPlayer.h"
#include "LevelCheck.h"
#include "LevelRuns.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"

namespace {

using validator::RunRecord;

// Attempts of each human player per level when --human names no number: few enough for every
// build to play all of them, enough for the groups of levels and for a level far off its band.
constexpr int kDefaultHumans = 10;

// Goes to the standard output for --help and to the standard error after an unknown option or a
// missing value. The numbers in the text are typed out, so a change of kDefaultHumans,
// kMostAttempts or kMostStream has to be made here too.
const char* kUsage =
    "usage: pendlow_validate [--resources DIR] [--level N] [--human [N]] [--seeds S] [--players LIST]\n"
    "                        [--upgrades U] [--curve FILE] [--jobs J] [--progress] [--log]\n"
    "Checks the shipped levels Lvl/lvl_1, Lvl/lvl_2, ... (up to the first missing number) with the\n"
    "game's own level loader and template map, reporting every malformed entry by resource,\n"
    "category, index (the entry's place in its list, from 0) and reason; then the autoplay bot\n"
    "plays every well-formed level headless in the real scenes, as a fresh player.\n"
    "  --resources DIR  resources folder (default: PENDLOW_RESOURCES or beside the program)\n"
    "  --level N        only level N\n"
    "  --human [N]      also let the human players play every level N times (10 when no number\n"
    "                   is given, at most 4095) and judge the difficulty curve; without it, or\n"
    "                   with 0, only the expert bot plays\n"
    "  --seeds S        the stream of attempts: holdout (the default: every check of the curve),\n"
    "                   train (what tools/levels/tune.py measures with) or a stream number from 3\n"
    "                   to 255; no two streams share an attempt\n"
    "  --players LIST   players of the human family, by name, separated by commas (default:\n"
    "                   average,slower,better); the first one's earnings buy the upgrades\n"
    "  --upgrades U     bought: each level is played with the upgrades the first player's\n"
    "                   earnings up to it would have bought (every level must be played);\n"
    "                   none: with no upgrades; both (the default with every level): as bought,\n"
    "                   and the first player with no upgrades beside; --level N plays none\n"
    "  --curve FILE     with --human: write the difficulty table to FILE (CSV) and its plot to\n"
    "                   FILE with .png in place of its extension\n"
    "  --jobs J         play in J processes side by side, sharing levels and attempts (default 1)\n"
    "  --progress       a progress line on the standard error while the runs are played\n"
    "  --log            echo the game's log while it loads and plays\n"
    "The table, one row per level:\n"
    "  level       the level number\n"
    "  seconds     game time from the start of the run to its end (the last row of the bonus\n"
    "              road, the end of the path, or the crash)\n"
    "  cubes       entries of the level's \"cubes\" list: loose cubes to pick up (a pickup two or\n"
    "              three cubes high counts once)\n"
    "  walls       obstacles whose template is tagged \"Obstacle\": walls of cube columns\n"
    "  hazards     obstacles tagged \"Lava\", \"DestroyHole\" (holes), \"Trap\" (moving traps) or\n"
    "              \"ObstacleSingle\" (single blocks, also the circling one); hills, slopes,\n"
    "              speed-ups, side walls and cube groups are not counted\n"
    "  result      won, lost, unfinished (no end within 150 s) or malformed (not played)\n"
    "  coins       coins collected in the run\n"
    "  multiplier  the coin multiplier reached on the bonus road (- when not won)\n"
    "With --human N, a table for each player, one row per level:\n"
    "  kit         the starting-cube and bonus-road levels the level was played with\n"
    "  win         share of the attempts that won, and its 95 % (Wilson) interval\n"
    "  top         share of attempts that reached the top multiplier, and its interval\n"
    "  mult        median multiplier of the won attempts\n"
    "  paid        median of what Next pays (coins x multiplier) in the won attempts\n"
    "  per-try     what Next pays on average per attempt, a loss paying nothing\n"
    "  1-cube      (the first player) the win rate with no upgrades, and its interval\n"
    "  verdict     ok; flagged when the point lies outside what the player must keep but its\n"
    "              interval reaches in; failed when the interval lies wholly outside. The\n"
    "              average player keeps the band (and the top multiplier on at most a third of\n"
    "              the attempts), the slower one wins at least 25 %, the better one at least as\n"
    "              often as the average one\n"
    "Then the groups of levels on their pooled attempts: the means, the milestones and breathers,\n"
    "the trend; and, with the upgrades bought, what the coins bought and when.\n"
    "Exit 0 when every level is well-formed and won and, with --human, no level and no group\n"
    "check failed (flagged ones do not fail), 1 otherwise, 2 on a usage error.\n";

void PrintFaults(const std::vector<validator::Fault>& faults) {
    std::printf("  %-14s %-10s %-6s %s\n", "resource", "category", "index", "reason");
    // The text made by to_string lives until the end of the whole printf statement, so its c_str()
    // is still valid when it is printed. A fault without an index shows "-".
    for (const auto& f : faults)
        std::printf("  %-14s %-10s %-6s %s\n", f.resource.c_str(), f.category.c_str(),
                    f.index ? std::to_string(*f.index).c_str() : "-", f.reason.c_str());
}

std::string List(const std::vector<int>& levels) {
    std::string s;
    for (int n : levels) s += (s.empty() ? "" : ", ") + std::to_string(n);
    return s;
}

// Reads all of `v` as a number from `least` to `most`. `out` is written only on success, so a
// caller's value survives a refusal.
bool WholeNumber(const std::string& v, int least, int most, int* out) {
    try {
        size_t used = 0;
        const int n = std::stoi(v, &used);
        // std::stoi stops at the first character it cannot use: "12x" gives 12 with used = 2 of 3
        // characters, and is refused here.
        if (used != v.size() || n < least || n > most) return false;
        *out = n;
        return true;
    } catch (const std::exception&) {
        // std::stoi throws both for text without a number and for one too large for an int; both
        // count as a plain refusal.
        return false;
    }
}

// A rate of 0.25 with the interval 0.1 to 0.5 gives "25 % (10-50)". The longest result for rates
// up to 1, "100 % (100-100)", has 15 characters and fits the 16 wide columns of PrintCurve.
std::string Share(double rate, validator::Interval i) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %% (%.0f-%.0f)", rate * 100, i.lo * 100, i.hi * 100);
    return text;
}

// The runs summed up per player and level, each level judged by what its player must keep.
validator::CurveTable Judged(const validator::Measurement& runs, const std::vector<std::string>& players,
                             const std::vector<int>& levels) {
    // The top multiplier is the one of a stack that rode the whole bonus road, which grows with
    // the bonus-road upgrade; a stack one cube shorter reaches it too, on the last row.
    std::map<int, int> topAt;  // by bonus-road level
    // Keeps the highest multiplier of the runs that rode to the end, apart for each bonus-road
    // level; a level's first entry starts from 0. All runs must be noted before the first call of
    // summarise, or early levels would be judged against a top that is still too low.
    auto note = [&](const RunRecord& r, int coinLevel) {
        if (r.rodeToEnd) topAt[coinLevel] = std::max(topAt[coinLevel], r.multiplier);
    };
    // A level that Measure recorded no kit for counts as played with the default one.
    auto kitOf = [&](int level) {
        const auto k = runs.kits.find(level);
        return k == runs.kits.end() ? validator::Kit{} : k->second;
    };
    // The expert's runs help to find the top multiplier too, though they are in no curve. Like the
    // runs without upgrades, they are noted under bonus-road level 1, the level that the 1-cube
    // summary below asks for.
    for (const auto& [level, r] : runs.expert) note(r, 1);
    for (const auto& [level, rs] : runs.oneCube)
        for (const RunRecord& r : rs) note(r, 1);
    for (const auto& player : runs.humans)
        for (const auto& [level, rs] : player)
            for (const RunRecord& r : rs) note(r, kitOf(level).coinLevel);
    // Turns one level's runs into the attempts that Summarise takes. A level without runs, as when
    // its worker failed, is passed on as an empty list.
    auto summarise = [&](const std::map<int, std::vector<RunRecord>>& byLevel, int level, int coinLevel) {
        std::vector<validator::Attempt> attempts;
        const auto found = byLevel.find(level);
        if (found != byLevel.end())
            for (const RunRecord& h : found->second) {
                // Zero means that no run with this bonus-road level rode to the end; the
                // multiplier is then not compared at all, since every won run would reach a top of
                // 0.
                const int top = topAt.count(coinLevel) ? topAt.at(coinLevel) : 0;
                // With a noted top of 10, a won run that stopped short of the end still counts as
                // a top one at a multiplier of 10, but not at 9. A lost run never counts, and its
                // multiplier is passed as 0.
                attempts.push_back({h.won, h.won && (h.rodeToEnd || (top > 0 && h.multiplier >= top)), h.coins,
                                    h.won ? h.multiplier : 0});
            }
        return validator::Summarise(level, attempts);
    };
    validator::CurveTable table;
    // Kits, each curve's levels and the 1-cube levels are all filled in the order of `levels`, so
    // one index means the same level in all of them. PrintCurve and the verdicts below depend on
    // this.
    for (int level : levels) table.kits.push_back(kitOf(level));
    for (size_t p = 0; p < players.size(); ++p) {
        validator::Curve c;
        c.name = players[p];
        // Measure sizes `humans` by the plan's players, so `players` must be the same list in the
        // same order as in the plan.
        for (int level : levels) c.levels.push_back(summarise(runs.humans[p], level, kitOf(level).coinLevel));
        table.curves.push_back(c);
    }
    // The pointer goes into table.curves, so it may be taken only now that the last curve has been
    // added: a growing vector moves its elements.
    const validator::Curve* average = nullptr;
    for (const validator::Curve& c : table.curves)
        if (c.name == "average") average = &c;
    for (validator::Curve& c : table.curves)
        for (size_t i = 0; i < c.levels.size(); ++i) {
            // Verdicts are either one per level or none at all. Players of other names get none,
            // and neither does "better" when "average" is not played, as there is nothing to
            // compare it with.
            if (c.name == "average") c.verdicts.push_back(validator::JudgeAverage(c.levels[i]));
            if (c.name == "slower") c.verdicts.push_back(validator::JudgeSlower(c.levels[i]));
            if (c.name == "better" && average) c.verdicts.push_back(validator::JudgeBetter(c.levels[i], average->levels[i]));
        }
    // Measure fills this map only when the plan asked for the runs without upgrades; otherwise the
    // table's 1-cube levels stay empty, and the printing below takes that as the sign to leave
    // them out.
    if (!runs.oneCube.empty()) {
        table.oneCube.name = "1-cube";
        for (int level : levels) table.oneCube.levels.push_back(summarise(runs.oneCube, level, 1));
    }
    return table;
}

void PrintCurve(const validator::CurveTable& table, size_t p) {
    const validator::Curve& c = table.curves[p];
    // The runs without upgrades are the first player's alone, so no other player's table shows
    // them.
    const bool oneCube = p == 0 && !table.oneCube.levels.empty();
    std::printf("%5s %5s %-16s %-16s %5s %6s %7s %s %-8s %s\n", "level", "kit", "win", "top", "mult", "paid", "per-try",
                oneCube ? "1-cube          " : "", "verdict", "");
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const validator::LevelDifficulty& d = c.levels[i];
        const validator::Kit kit = i < table.kits.size() ? table.kits[i] : validator::Kit{};
        // A kit is shown as "2/1": starting cubes at level 2, bonus road at level 1.
        const std::string k = std::to_string(kit.cubeLevel) + "/" + std::to_string(kit.coinLevel);
        const std::string one = oneCube ? Share(table.oneCube.levels[i].winRate, table.oneCube.levels[i].win) : "";
        // A curve without verdicts gets a default judgement here so that `j.why` can be read; the
        // verdict column then shows "-" and not the default's name.
        const validator::LevelJudgement j = i < c.verdicts.size() ? c.verdicts[i] : validator::LevelJudgement{};
        std::printf("%5d %5s %-16s %-16s %5.1f %6.0f %7.0f %-16s %-8s %s\n", d.level, k.c_str(),
                    Share(d.winRate, d.win).c_str(), Share(d.topShare, d.top).c_str(), d.medianMultiplier, d.medianPaid,
                    d.coinsPerAttempt, one.c_str(), i < c.verdicts.size() ? validator::NameOf(j.verdict) : "-",
                    j.why.c_str());
    }
}

// What the first player's coins bought, and what is left for the shop.
void PrintEconomy(const validator::Measurement& runs, const validator::CurveTable& table) {
    const validator::Wallet& w = runs.wallet;
    std::printf("\nthe economy of the %s player (each upgrade as soon as affordable, in turn):\n",
                table.curves[0].name.c_str());
    std::string bought;
    for (const auto& p : w.Purchases())
        bought += (bought.empty() ? "" : ", ") + std::string(p.cubes ? "cubes " : "road ") + std::to_string(p.newLevel) +
                  " after " + std::to_string(p.afterLevel);
    std::printf("  bought: %s\n", bought.empty() ? "nothing" : bought.c_str());
    // The mean of the levels' own means, so each level weighs the same however many attempts it
    // won: levels paying 100 and 300 give 200. Levels without a win are left out, and a range with
    // no won level gives 0.
    auto meanPaid = [&](int from, int to) {
        double sum = 0;
        int n = 0;
        for (const auto& d : table.curves[0].levels)
            if (d.level >= from && d.level <= to && d.wins > 0) sum += d.meanPaid, ++n;
        return n ? sum / n : 0;
    };
    // Unlike meanPaid, this takes in the levels without a win as well. The divisor is at least 1,
    // so a table without levels does not divide by zero.
    double perAttempt = 0;
    for (const auto& d : table.curves[0].levels) perAttempt += d.coinsPerAttempt;
    perAttempt /= std::max<size_t>(table.curves[0].levels.size(), 1);
    // The cast drops the fraction, since part of an item cannot be bought: 12000 coins left at a
    // price of 5000 make 2 items. The lower limit of 1 keeps a price of 0 from dividing by zero.
    const int items = static_cast<int>(w.Balance() / std::max(w.Rules().itemPrice, 1));
    // The upper end of 100000 lies beyond the highest level number accepted, 4095, and so means
    // "to the last level".
    std::printf("  a won level pays %.0f on average (%.0f in levels 1-5, %.0f in 6-15, %.0f from 16); an attempt %.0f\n",
                meanPaid(1, 100000), meanPaid(1, 5), meanPaid(6, 15), meanPaid(16, 100000), perAttempt);
    std::printf("  earned %.0f over the levels (%.0f of it from gift boxes), %.0f spent on upgrades, %.0f left: %d "
                "item(s) of %d\n",
                w.Earned(), w.FromGiftBoxes(), w.Spent(), w.Balance(), items, w.Rules().itemPrice);
}

}  // namespace

// The options are checked in full before anything is loaded or created, so a usage error leaves
// nothing behind. Once the player's folder exists, no return comes before the one place that
// removes it; a new early return in between would leave the folder on the disk.
int main(int argc, char** argv) {
    std::string resources, curve, seeds = "holdout", playersList, upgrades;
    // Zero means "not given" for `only` and "only the expert plays" for `humans`. --level accepts
    // numbers from 1 on, so its 0 cannot come from the command line.
    int only = 0, humans = 0, jobs = 1;
    bool log = false, progress = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--log" || a == "--progress") {
            (a == "--log" ? log : progress) = true;
        } else if ((a == "--resources" || a == "--curve" || a == "--seeds" || a == "--players" || a == "--upgrades") &&
                   i + 1 < argc) {
            (a == "--resources" ? resources
             : a == "--curve"   ? curve
             : a == "--seeds"   ? seeds
             : a == "--players" ? playersList
                                : upgrades) = argv[++i];
        } else if (a == "--human" && (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)) {
            // Reached when --human is the last argument or another "--" option follows it. Any
            // other word after it is taken as its number by the next branch, so "--human -5" is
            // refused there and not read as the default.
            humans = kDefaultHumans;
        } else if ((a == "--level" || a == "--human" || a == "--jobs") && i + 1 < argc) {
            const std::string v = argv[++i];
            const int least = a == "--human" ? 0 : 1;
            // The limits for levels and attempts are those within which HumanSeed gives each
            // attempt a seed of its own: it packs both into 12 bits each, and 4095 is the largest
            // number that fits.
            const int most = a == "--human" ? validator::kMostAttempts : a == "--level" ? validator::kMostLevel : 256;
            int n = 0;
            if (!WholeNumber(v, least, most, &n)) {
                std::cerr << "pendlow_validate: " << a << " needs a whole number from " << least << " to " << most
                          << ", not '" << v << "'\n";
                return 2;
            }
            (a == "--level" ? only : a == "--human" ? humans : jobs) = n;
        } else {
            std::cerr << "pendlow_validate: "
                      << (a.rfind("--", 0) == 0 && i + 1 >= argc ? "missing value for " : "unknown option ") << "'" << a
                      << "'\n"
                      << kUsage;
            return 2;
        }
    }
    if (!curve.empty() && humans == 0) {
        std::cerr << "pendlow_validate: --curve needs --human N: the curve is the human players'\n";
        return 2;
    }
    unsigned stream = 0;
    if (seeds == "train") {
        stream = validator::kTrainStream;
    } else if (seeds == "holdout") {
        stream = validator::kHoldoutStream;
    } else {
        int n = 0;
        // Streams 1 and 2 can be asked for only by their names, train and holdout; "--seeds 2" is
        // refused.
        if (!WholeNumber(seeds, 3, static_cast<int>(validator::kMostStream), &n)) {
            std::cerr << "pendlow_validate: --seeds takes train, holdout or a stream number from 3 to "
                      << validator::kMostStream << ", not '" << seeds << "'\n";
            return 2;
        }
        stream = static_cast<unsigned>(n);
    }
    std::vector<std::string> players;
    // A missing comma is read as the end of the text, and the loop still runs once when `from`
    // equals the size, where substr gives an empty name. Empty names are dropped, so
    // "average,,slower" and "average,slower," both give two players.
    for (size_t from = 0; from <= playersList.size();) {
        const size_t comma = std::min(playersList.find(',', from), playersList.size());
        const std::string name = playersList.substr(from, comma - from);
        if (!name.empty()) players.push_back(name);
        from = comma + 1;
    }
    // Also the case for a list of nothing but commas. From here on there is at least one player,
    // which the later uses of players[0] and table.curves[0] need.
    if (players.empty())
        for (const HumanKind& kind : kHumanFamily) players.push_back(kind.name);
    // An unknown name has to be stopped here: the runs would otherwise be played with the first
    // family member's parameters and shown under the wrong name.
    for (const std::string& name : players)
        if (!FindHuman(name.c_str())) {
            std::string known;
            for (const HumanKind& kind : kHumanFamily) known += (known.empty() ? "" : ", ") + std::string(kind.name);
            std::cerr << "pendlow_validate: no player '" << name << "' in the family (" << known << ")\n";
            return 2;
        }
    // One level alone has no earlier levels to earn from, so it is played without upgrades unless
    // told otherwise; asking for more is refused below.
    if (upgrades.empty()) upgrades = only ? "none" : "both";
    if (upgrades != "bought" && upgrades != "none" && upgrades != "both") {
        std::cerr << "pendlow_validate: --upgrades takes bought, none or both, not '" << upgrades << "'\n";
        return 2;
    }
    if (only && upgrades != "none") {
        std::cerr << "pendlow_validate: --upgrades " << upgrades
                  << " needs every level: the upgrades come from the coins of the levels before\n";
        return 2;
    }

    const std::string root = engine::platform::FindResourcesDir(resources);
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "pendlow_validate: no resources folder '" << root << "'\n";
        return 2;
    }
    engine::Resources::SetRoot(root);
    engine::Debug::SetEcho(log);
    try {
        engine::ProjectSettings::Load();  // the layer names the templates use
    } catch (const engine::LoadError& e) {
        std::cerr << "pendlow_validate: " << e.what() << "\n";
        return 1;
    }
    // The bot plays as a fresh player in a folder of its own, removed at the end.
    std::string data = (std::filesystem::temp_directory_path() / "pendlow-validate-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's in place, so from here on `data` is the
    // path of the real folder.
    if (!mkdtemp(data.data())) {
        std::cerr << "pendlow_validate: cannot make a folder for the player's files\n";
        return 1;
    }
    engine::platform::SetDataDir(data);
    // The last argument 0 keeps a value that the user has already set. It has to be done before
    // Measure starts its worker processes, which inherit the environment.
    setenv("PENDLOW_AUDIO", "off", 0);

    const validator::LevelFiles files = validator::FindLevelFiles(root);
    std::vector<int> levels;
    if (only) {
        // The level is taken even if no such file was found; CheckLevel then reports that there is
        // no such level, and it counts as malformed.
        levels.push_back(only);
    } else {
        for (int n = 1; n <= files.count; ++n) levels.push_back(n);
    }
    std::printf("%d shipped levels in %s\n", files.count, std::filesystem::path(root).lexically_normal().c_str());
    // The files as a whole are judged when all levels are checked, not for one of them.
    bool failed = !only && (files.count == 0 || !files.after.empty());
    for (const auto& f : only ? std::vector<std::string>{} : files.after)
        std::printf("error: %s comes after the first missing level number: the game never reaches it\n", f.c_str());
    for (const auto& f : only ? std::vector<std::string>{} : files.other)
        std::printf("note: %s is not a numbered level (lvl_<N>): the game never loads it\n", f.c_str());

    std::vector<validator::LevelCheck> checks;
    std::vector<validator::Fault> faults, warnings;
    for (int n : levels) {
        checks.push_back(validator::CheckLevel(n));
        const auto& c = checks.back();
        // A map that cannot be built is tried again by every level; it is reported once.
        for (const auto& f : c.mapFaults)
            if (std::none_of(faults.begin(), faults.end(), [&](const auto& g) { return g.reason == f.reason; }))
                faults.push_back(f);
        faults.insert(faults.end(), c.faults.begin(), c.faults.end());
        warnings.insert(warnings.end(), c.warnings.begin(), c.warnings.end());
    }
    if (!faults.empty()) {
        std::printf("malformed entries (%zu):\n", faults.size());
        PrintFaults(faults);
    }
    if (!warnings.empty()) {
        std::printf("entries the loader places by its fallback rule (%zu):\n", warnings.size());
        PrintFaults(warnings);
    }

    // Malformed levels stay in `checks` for the table but are never played. The played levels keep
    // their rising order, which the upgrades bought from level to level rely on.
    std::vector<int> playable;
    for (const auto& c : checks)
        if (c.wellFormed) playable.push_back(c.level);
    validator::MeasurePlan plan;
    plan.levels = playable;
    plan.attempts = humans;
    plan.stream = stream;
    plan.players = players;
    // The upgrades come from the coins of every level before: a level that is not played leaves a
    // gap, and the levels after it are played with what was bought before it.
    plan.bought = upgrades != "none";
    // Without --human the attempts are 0 and Measure plays no human runs, so this and `bought`
    // then have no effect, even with the default "both".
    plan.oneCube = upgrades == "both";
    plan.jobs = jobs;
    plan.dataDir = data;
    plan.progress = progress;
    const validator::EconomyRules rules = validator::LoadEconomyRules();
    const validator::Measurement runs = validator::Measure(plan, rules);

    std::vector<int> malformed, lost, unfinished;
    // Kept apart from the levels' own results, because a level can be well-formed while the
    // template map has faults; such a map still fails the whole check.
    const bool mapBroken =
        std::any_of(checks.begin(), checks.end(), [](const auto& c) { return !c.mapFaults.empty(); });
    std::printf("%5s %8s %6s %6s %8s %6s  %-10s %6s %10s\n", "level", "seconds", "cubes", "walls", "hazards", "pieces",
                "result", "coins", "multiplier");
    for (const auto& c : checks) {
        if (!c.wellFormed) {
            malformed.push_back(c.level);
            std::printf("%5d %8s %6s %6s %8s %6s  %-10s %6s %10s\n", c.level, "-", "-", "-", "-", "-", "malformed", "-", "-");
            continue;
        }
        // A run can be missing when its worker process failed. The empty record put in its place
        // has `started` false, so the level shows as not-started and is counted with the
        // unfinished ones instead of passing unseen.
        const auto found = runs.expert.find(c.level);
        const RunRecord run = found == runs.expert.end() ? RunRecord{} : found->second;
        // The order of the tests matters: `won` says something only about a run that was started
        // and finished, so a run cut off by the time limit is unfinished and not lost.
        const char* result = !run.started ? "not-started" : !run.finished ? "unfinished" : run.won ? "won" : "lost";
        if (!run.started || !run.finished)
            unfinished.push_back(c.level);
        else if (!run.won)
            lost.push_back(c.level);
        // A run that did not win never reached the bonus road: it has no multiplier.
        const std::string times = run.won ? std::to_string(run.multiplier) : "-";
        std::printf("%5d %8.1f %6d %6d %8d %6d  %-10s %6d %10s\n", c.level, run.seconds, c.census.cubes, c.census.walls,
                    c.census.hazards, c.census.pieces, result, run.coins, times.c_str());
    }

    int curveFailures = 0;
    if (humans > 0) {
        const validator::CurveTable table = Judged(runs, players, playable);
        // A numbered stream is shown as "stream 7", the two named ones by their names.
        const std::string streamName = seeds == "train" || seeds == "holdout" ? seeds : "stream " + seeds;
        for (size_t p = 0; p < table.curves.size(); ++p) {
            const validator::Curve& c = table.curves[p];
            std::printf("\nthe %s player, %d attempts a level (%s seeds, upgrades %s):\n", c.name.c_str(), humans,
                        streamName.c_str(), plan.bought ? "as bought" : "none");
            PrintCurve(table, p);
        }
        std::printf("\nthe groups of levels, on their pooled attempts:\n");
        for (const validator::Curve& c : table.curves) {
            std::printf("  %-8s", c.name.c_str());
            for (const auto& g : validator::GroupMeans(c.levels))
                std::printf("  %d-%d: %s", g.from, g.to, Share(g.rate, g.interval).c_str());
            std::printf("\n");
        }
        if (!table.oneCube.levels.empty()) {
            std::printf("  %-8s", "1-cube");
            for (const auto& g : validator::GroupMeans(table.oneCube.levels))
                std::printf("  %d-%d: %s", g.from, g.to, Share(g.rate, g.interval).c_str());
            std::printf("   (the %s player with no upgrades)\n", players[0].c_str());
        }
        // These checks are made on the first player's curve only, whichever player that is. The
        // comparison added below needs both "better" and "average" among the players and is left
        // out otherwise.
        std::vector<validator::GroupCheck> groups = validator::CurveChecks(table.curves[0].levels);
        for (const validator::Curve& c : table.curves)
            if (c.name == "better")
                for (const validator::Curve& a : table.curves)
                    if (a.name == "average") groups.push_back(validator::TopMoreOften(c.levels, a.levels));
        for (const validator::GroupCheck& g : groups) {
            char value[64];
            // A difference can fall on either side of zero, so it is printed with its sign: 0.05
            // with the interval -0.02 to 0.12 gives "+5.0 points (-2.0 to +12.0)". Other values
            // are plain shares.
            if (g.difference)
                std::snprintf(value, sizeof value, "%+.1f points (%+.1f to %+.1f)", g.value * 100, g.interval.lo * 100,
                              g.interval.hi * 100);
            else
                std::snprintf(value, sizeof value, "%s", Share(g.value, g.interval).c_str());
            std::printf("  %-7s %s: %s%s%s\n", validator::NameOf(g.verdict), g.what.c_str(), value,
                        g.why.empty() ? "" : ": ", g.why.c_str());
            if (g.verdict == validator::Verdict::Failed) ++curveFailures;
        }
        // The wallet is filled only while upgrades are being bought; with --upgrades none it would
        // show an economy of zeros.
        if (plan.bought) PrintEconomy(runs, table);
        std::printf("\n");
        for (const validator::Curve& c : table.curves) {
            std::vector<int> failedLevels, flaggedLevels;
            // Runs over the verdicts and not the levels, since a player who is not judged has none
            // and is then reported with 0 failed. Where there are verdicts, index i is the same
            // level in both lists.
            for (size_t i = 0; i < c.verdicts.size(); ++i) {
                if (c.verdicts[i].verdict == validator::Verdict::Failed) failedLevels.push_back(c.levels[i].level);
                if (c.verdicts[i].verdict == validator::Verdict::Flagged) flaggedLevels.push_back(c.levels[i].level);
            }
            // Adds to the group checks that failed above, so the total in the last line covers
            // both kinds.
            curveFailures += static_cast<int>(failedLevels.size());
            std::printf("the %s player: %zu level(s) failed%s%s, %zu flagged%s%s\n", c.name.c_str(), failedLevels.size(),
                        failedLevels.empty() ? "" : ": ", List(failedLevels).c_str(), flaggedLevels.size(),
                        flaggedLevels.empty() ? "" : ": ", List(flaggedLevels).c_str());
        }
        if (!curve.empty()) {
            std::string why;
            // "out/curve.csv" gives "out/curve.png"; a name without an extension has .png added.
            const std::string png = std::filesystem::path(curve).replace_extension(".png").string();
            // The plot is tried only after the table has been written, so `why` holds the reason
            // of the first of the two that failed. The program goes on to its remaining output and
            // ends with 1.
            if (!validator::WriteCurveCsv(curve, table, &why) || !validator::WriteCurvePng(png, table, &why)) {
                std::cerr << "pendlow_validate: " << why << "\n";
                failed = true;
            } else {
                std::printf("curve: %s and %s\n", curve.c_str(), png.c_str());
            }
        }
        // The worlds' shape needs more attempts than a level's band to be told from chance: it is
        // reported here, beside the verdicts.
        for (const auto& f : validator::WorldShapeFaults(table.curves[0].levels))
            std::printf("the worlds' shape: %s\n", f.c_str());
    }
    // Measure has waited for its worker processes by now, and their folders lie below this one, so
    // one call removes them all. With the error code, a folder that cannot be removed neither
    // throws nor changes the result.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    // `failed` may already be set by gaps in the level files or by a curve that could not be
    // written; the results of the levels and of the curve are added here.
    failed = failed || mapBroken || !malformed.empty() || !lost.empty() || !unfinished.empty() || curveFailures > 0;
    if (!failed) {
        std::printf("pendlow_validate: OK: %zu %s well-formed and won%s\n", checks.size(),
                    checks.size() == 1 ? "level" : "levels", humans > 0 ? ", no check of the curve failed" : "");
        return 0;
    }
    std::string why;
    // Joins the reasons into one line, as in "lost: level 4, 9; not finished: level 12".
    auto add = [&](const std::string& part) { why += (why.empty() ? "" : "; ") + part; };
    // The file checks are skipped for a single level, just as when `failed` was first set, so that
    // the reasons match the result.
    if (!only && files.count == 0) add("no level Lvl/lvl_1");
    if (!only && !files.after.empty())
        add(std::to_string(files.after.size()) + " level file(s) after a missing number");
    if (mapBroken) add("the template map PrefabMapper is faulty");
    if (!malformed.empty()) add("malformed: level " + List(malformed));
    if (!lost.empty()) add("lost: level " + List(lost));
    if (!unfinished.empty()) add("not finished: level " + List(unfinished));
    if (curveFailures > 0) add(std::to_string(curveFailures) + " failed check(s) of the difficulty curve");
    std::printf("pendlow_validate: FAILED: %s (%zu checked)\n", why.c_str(), checks.size());
    return 1;
}
