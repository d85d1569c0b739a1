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
#include "LevelCheck.h"
#include "LevelRuns.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"

namespace {

using validator::LevelRuns;
using validator::PlayAll;
using validator::RunRecord;

// Attempts of the human model per level when --human names no number: enough to place a level
// in its band, few enough for every build to check all of them.
constexpr int kDefaultHumans = 10;

const char* kUsage =
    "usage: pendlow_validate [--resources DIR] [--level N] [--human [N]] [--curve FILE] [--jobs J] [--log]\n"
    "Checks the shipped levels Lvl/lvl_1, Lvl/lvl_2, ... (up to the first missing number) with the\n"
    "game's own level loader and template map, reporting every malformed entry by resource,\n"
    "category, index (the entry's place in its list, from 0) and reason; then the autoplay bot\n"
    "plays every well-formed level headless in the real scenes, as a fresh player.\n"
    "  --resources DIR  resources folder (default: PENDLOW_RESOURCES or beside the program)\n"
    "  --level N        only level N\n"
    "  --human [N]      also let the human model play every level N times (seeds 1 to N; 10 when\n"
    "                   no number is given) and check the difficulty band; without it, or with\n"
    "                   0, only the expert bot plays\n"
    "  --curve FILE     with --human: write the difficulty table to FILE (CSV) and its plot to\n"
    "                   FILE with .png in place of its extension\n"
    "  --jobs J         play the levels in J processes side by side (default 1)\n"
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
    "With --human N, a second table, one row per level:\n"
    "  win         share of the human model's attempts that won\n"
    "  top         share of attempts that rode the whole bonus road (the top multiplier)\n"
    "  mult        median multiplier of the won attempts\n"
    "  coins       median coins collected in the won attempts\n"
    "  paid        median of what Next pays (coins x multiplier) in the won attempts\n"
    "  per-try     what Next pays on average per attempt, a loss paying nothing\n"
    "  band        the win rates the level must keep (ok, or LOW / HIGH / TOP)\n"
    "Exit 0 when every level is well-formed and won (and, with --human, keeps the band), 1\n"
    "otherwise, 2 on a usage error.\n";

void PrintFaults(const std::vector<validator::Fault>& faults) {
    std::printf("  %-14s %-10s %-6s %s\n", "resource", "category", "index", "reason");
    for (const auto& f : faults)
        std::printf("  %-14s %-10s %-6s %s\n", f.resource.c_str(), f.category.c_str(),
                    f.index ? std::to_string(*f.index).c_str() : "-", f.reason.c_str());
}

std::string List(const std::vector<int>& levels) {
    std::string s;
    for (int n : levels) s += (s.empty() ? "" : ", ") + std::to_string(n);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, curve;
    int only = 0, humans = 0, jobs = 1;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--log") {
            log = true;
        } else if ((a == "--resources" || a == "--curve") && i + 1 < argc) {
            (a == "--resources" ? resources : curve) = argv[++i];
        } else if (a == "--human" && (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)) {
            humans = kDefaultHumans;
        } else if ((a == "--level" || a == "--human" || a == "--jobs") && i + 1 < argc) {
            const std::string v = argv[++i];
            const int least = a == "--human" ? 0 : 1;
            int n = 0;
            try {
                size_t used = 0;
                n = std::stoi(v, &used);
                if (used != v.size() || n < least) throw std::invalid_argument(v);
            } catch (const std::exception&) {
                std::cerr << "pendlow_validate: " << a << " needs a whole number from " << least << ", not '" << v
                          << "'\n";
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
        std::cerr << "pendlow_validate: --curve needs --human N: the curve is the human model's\n";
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
    if (!mkdtemp(data.data())) {
        std::cerr << "pendlow_validate: cannot make a folder for the player's files\n";
        return 1;
    }
    engine::platform::SetDataDir(data);
    setenv("PENDLOW_AUDIO", "off", 0);

    const validator::LevelFiles files = validator::FindLevelFiles(root);
    std::vector<int> levels;
    if (only) {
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

    std::vector<int> playable;
    for (const auto& c : checks)
        if (c.wellFormed) playable.push_back(c.level);
    const std::map<int, LevelRuns> runs = PlayAll(playable, humans, jobs, data);

    std::vector<int> malformed, lost, unfinished;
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
        const RunRecord& run = runs.at(c.level).expert;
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

    std::vector<std::string> bandFaults;
    if (humans > 0) {
        // The top multiplier is the one of a stack that rode the whole bonus road; a stack one cube
        // shorter reaches it too, on the last row.
        int topMultiplier = 0;
        for (const auto& [level, r] : runs) {
            if (r.expert.rodeToEnd) topMultiplier = std::max(topMultiplier, r.expert.multiplier);
            for (const RunRecord& h : r.humans)
                if (h.rodeToEnd) topMultiplier = std::max(topMultiplier, h.multiplier);
        }
        std::vector<validator::LevelDifficulty> curveRows;
        for (const auto& [level, r] : runs) {
            std::vector<validator::Attempt> attempts;
            for (const RunRecord& h : r.humans) {
                const bool top = h.won && (h.rodeToEnd || (topMultiplier > 0 && h.multiplier >= topMultiplier));
                attempts.push_back({h.won, top, h.coins, h.won ? h.multiplier : 0});
            }
            curveRows.push_back(validator::Summarise(level, attempts));
        }
        std::printf("\nthe human model, %d attempts a level:\n", humans);
        std::printf("%5s %6s %6s %6s %6s %7s %8s  %s\n", "level", "win", "top", "mult", "coins", "paid", "per-try",
                    "band");
        for (const auto& d : curveRows) {
            const validator::BandRow* band = validator::BandFor(d.level);
            std::string mark = "ok";
            if (band && d.winRate < band->minWin - 1e-9) mark = "LOW";
            if (band && d.winRate > band->maxWin + 1e-9) mark = "HIGH";
            const std::string limits =
                band ? std::to_string(static_cast<int>(std::lround(band->minWin * 100))) + "-" +
                           std::to_string(static_cast<int>(std::lround(band->maxWin * 100))) + " %"
                     : "-";
            std::printf("%5d %5.0f%% %5.0f%% %6.1f %6.1f %7.0f %8.0f  %-8s %s\n", d.level, d.winRate * 100,
                        d.topShare * 100, d.medianMultiplier, d.medianCoins, d.medianPaid, d.coinsPerAttempt,
                        limits.c_str(), mark.c_str());
        }
        bandFaults = validator::BandFaults(curveRows);
        if (!curve.empty()) {
            std::string why;
            const std::string png = std::filesystem::path(curve).replace_extension(".png").string();
            if (!validator::WriteCurveCsv(curve, curveRows, &why) ||
                !validator::WriteCurvePng(png, curveRows, topMultiplier, &why)) {
                std::cerr << "pendlow_validate: " << why << "\n";
                failed = true;
            } else {
                std::printf("curve: %s and %s\n", curve.c_str(), png.c_str());
            }
        }
        for (const auto& f : bandFaults) std::printf("out of the band: %s\n", f.c_str());
        // The worlds' shape needs more attempts than a level's band to be told from chance: it
        // is reported here, and judged on its own stream of attempts.
        for (const auto& f : validator::WorldShapeFaults(curveRows)) std::printf("the worlds' shape: %s\n", f.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    failed = failed || mapBroken || !malformed.empty() || !lost.empty() || !unfinished.empty() || !bandFaults.empty();
    if (!failed) {
        std::printf("pendlow_validate: OK: %zu %s well-formed and won%s\n", checks.size(),
                    checks.size() == 1 ? "level" : "levels", humans > 0 ? ", the curve in its band" : "");
        return 0;
    }
    std::string why;
    auto add = [&](const std::string& part) { why += (why.empty() ? "" : "; ") + part; };
    if (!only && files.count == 0) add("no level Lvl/lvl_1");
    if (!only && !files.after.empty())
        add(std::to_string(files.after.size()) + " level file(s) after a missing number");
    if (mapBroken) add("the template map PrefabMapper is faulty");
    if (!malformed.empty()) add("malformed: level " + List(malformed));
    if (!lost.empty()) add("lost: level " + List(lost));
    if (!unfinished.empty()) add("not finished: level " + List(unfinished));
    if (!bandFaults.empty()) add(std::to_string(bandFaults.size()) + " fault(s) of the difficulty band");
    std::printf("pendlow_validate: FAILED: %s (%zu checked)\n", why.c_str(), checks.size());
    return 1;
}
