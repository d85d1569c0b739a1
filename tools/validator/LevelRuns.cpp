/*
 * Plays levels with the expert bot and the human model and gathers the results by level, either in
 * this process or in forked workers. Each worker takes a fixed share of the levels and passes its
 * results back through a text file, which the parent reads once that worker has exited.
 */
#include "LevelRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AutoplayBot.h"
#include "HumanPlayer.h"
#include "LevelPlay.h"
#include "engine/platform/FileSystem.h"

namespace validator {

namespace {

// Filled by position, so the order must follow the fields of RunRecord.
RunRecord Record(const levelplay::LevelRunResult& r) {
    return {r.started, r.finished, r.won, r.rodeToEnd, r.coins, r.multiplier, r.runSeconds};
}

LevelRuns PlayOne(int level, int humans) {
    LevelRuns runs;
    AutoplayBot bot;
    runs.expert = Record(levelplay::PlayLevel(level, [&](engine::Runtime& rt, double) { bot.Step(rt); }));
    for (int i = 1; i <= humans; ++i) {
        HumanPlayer human(HumanSeed(level, i));
        runs.humans.push_back(Record(levelplay::PlayLevel(level, [&](engine::Runtime& rt, double) { human.Step(rt); })));
    }
    return runs;
}

// The order of the fields must match the reading loop in PlayAll. Flags are written as 0 or 1.
void Write(std::ostream& out, int level, char who, const RunRecord& r) {
    out << level << ' ' << who << ' ' << r.started << ' ' << r.finished << ' ' << r.won << ' ' << r.rodeToEnd << ' '
        << r.coins << ' ' << r.multiplier << ' ' << r.seconds << '\n';
}

}  // namespace

// Level 3, attempt 2 gives 3 * 7919 + 2 = 23759. Seeds of different levels stay apart while
// attempts run from 1 to 7919.
unsigned HumanSeed(int level, int attempt) { return static_cast<unsigned>(level) * 7919u + static_cast<unsigned>(attempt); }

std::map<int, LevelRuns> PlayAll(const std::vector<int>& levels, int humans, int jobs, const std::string& dataDir) {
    std::map<int, LevelRuns> all;
    if (jobs <= 1 || levels.size() <= 1) {
        for (int level : levels) all[level] = PlayOne(level, humans);
        return all;
    }
    // Text still buffered at the fork would be copied into each worker and printed again by its
    // own flush.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<std::pair<pid_t, std::string>> workers;
    for (int j = 0; j < jobs; ++j) {
        const std::string out = (std::filesystem::path(dataDir) / ("worker-" + std::to_string(j) + ".txt")).string();
        const pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            // A worker plays every jobs-th level as a fresh player of its own and writes one line a run.
            const std::string folder = (std::filesystem::path(dataDir) / ("worker-" + std::to_string(j))).string();
            std::filesystem::create_directories(folder);
            engine::platform::SetDataDir(folder);
            std::ostringstream lines;
            // With 3 jobs and 7 levels, worker 1 plays the entries at 1 and 4.
            for (size_t k = j; k < levels.size(); k += jobs) {
                const LevelRuns runs = PlayOne(levels[k], humans);
                Write(lines, levels[k], 'E', runs.expert);
                for (const RunRecord& h : runs.humans) Write(lines, levels[k], 'H', h);
            }
            std::ofstream(out) << lines.str();
            std::fflush(stdout);
            // Ends the worker without running the exit handlers and static destructors inherited
            // from the parent.
            _exit(0);
        }
        workers.emplace_back(pid, out);
    }
    for (const auto& [pid, out] : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker that crashed or returned an error has its file left unread.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) continue;
        std::ifstream in(out);
        int level;
        char who;
        RunRecord r;
        while (in >> level >> who >> r.started >> r.finished >> r.won >> r.rodeToEnd >> r.coins >> r.multiplier >>
               r.seconds) {
            if (who == 'E')
                all[level].expert = r;
            else
                all[level].humans.push_back(r);
        }
    }
    return all;
}

}  // namespace validator
