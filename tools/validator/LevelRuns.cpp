#include "LevelRuns.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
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

// A share of the work: the expert's run of a level, or some attempts of one player on a level.
struct Task {
    int id = 0;
    int level = 0;
    int player = -1;  // an index into the plan's players; -1 the expert
    bool oneCube = false;
    Kit kit;
    int first = 1, count = 1;  // attempts first .. first + count - 1
};

std::vector<RunRecord> Run(const Task& t, const MeasurePlan& plan) {
    std::vector<RunRecord> out;
    const levelplay::Upgrades upgrades{t.kit.cubeLevel, t.kit.coinLevel};
    if (t.player < 0) {
        AutoplayBot bot;
        out.push_back(Record(levelplay::PlayLevel(t.level, upgrades, [&](engine::Runtime& rt, double) { bot.Step(rt); })));
        return out;
    }
    const HumanKind* kind = FindHuman(plan.players[static_cast<size_t>(t.player)].c_str());
    for (int a = t.first; a < t.first + t.count; ++a) {
        HumanPlayer human(HumanSeed(plan.stream, t.level, a), kind ? kind->params : kHumanFamily[0].params);
        out.push_back(
            Record(levelplay::PlayLevel(t.level, upgrades, [&](engine::Runtime& rt, double) { human.Step(rt); })));
    }
    return out;
}

std::string Line(const Task& t) {
    std::ostringstream s;
    s << "T " << t.id << ' ' << t.level << ' ' << t.player << ' ' << t.oneCube << ' ' << t.kit.cubeLevel << ' '
      << t.kit.coinLevel << ' ' << t.first << ' ' << t.count << '\n';
    return s.str();
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// A worker process: reads tasks, one a line, and answers each with its runs, one a line, and
// "D id" at its end; "Q" ends it.
[[noreturn]] void Work(int in, int out, const MeasurePlan& plan, const std::string& folder) {
    std::filesystem::create_directories(folder);
    levelplay::PlayBelow(folder);
    FILE* tasks = fdopen(in, "r");
    char buffer[256];
    while (tasks && std::fgets(buffer, sizeof buffer, tasks)) {
        std::istringstream s(buffer);
        std::string tag;
        Task t;
        if (!(s >> tag) || tag != "T") break;
        s >> t.id >> t.level >> t.player >> t.oneCube >> t.kit.cubeLevel >> t.kit.coinLevel >> t.first >> t.count;
        std::ostringstream reply;
        for (const RunRecord& r : Run(t, plan))
            reply << "R " << t.id << ' ' << r.started << ' ' << r.finished << ' ' << r.won << ' ' << r.rodeToEnd << ' '
                  << r.coins << ' ' << r.multiplier << ' ' << r.seconds << '\n';
        reply << "D " << t.id << '\n';
        WriteAll(out, reply.str());
    }
    std::fflush(stdout);
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int to = -1, from = -1;
    std::string pending;
    int task = -1;
    bool alive = true;
};

}  // namespace

unsigned HumanSeed(unsigned stream, int level, int attempt) {
    // Stream, level and attempt packed into 32 bits, then mixed by a bijection, so that seeds
    // are far apart yet never the same for two attempts.
    uint32_t x = (stream & 0xFFu) << 24 | (static_cast<uint32_t>(level) & 0xFFFu) << 12 |
                 (static_cast<uint32_t>(attempt) & 0xFFFu);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

Measurement Measure(const MeasurePlan& plan, const EconomyRules& rules) {
    Measurement m;
    m.wallet = Wallet(rules);
    m.humans.resize(plan.players.size());
    const int players = plan.attempts > 0 ? static_cast<int>(plan.players.size()) : 0;
    const int jobs = std::max(1, plan.jobs);

    std::vector<Task> tasks;
    std::vector<std::vector<RunRecord>> results;
    std::deque<int> urgent, ready;  // task ids; the urgent ones hold up the upgrades of the next levels
    auto add = [&](Task t, bool isUrgent) {
        t.id = static_cast<int>(tasks.size());
        tasks.push_back(t);
        results.emplace_back();
        (isUrgent ? urgent : ready).push_back(t.id);
    };
    // A level's attempts of one player, cut into shares: the first player's as bought in as many
    // shares as there are workers, the rest in shares of ten at most.
    auto addAttempts = [&](int level, int player, bool oneCube, Kit kit, bool isUrgent) {
        const int share = isUrgent ? (plan.attempts + jobs - 1) / jobs : std::min(10, (plan.attempts + jobs - 1) / jobs);
        for (int first = 1; first <= plan.attempts; first += std::max(share, 1))
            add({0, level, player, oneCube, kit, first, std::min(std::max(share, 1), plan.attempts - first + 1)},
                isUrgent);
    };
    for (int level : plan.levels) add({0, level, -1, false, Kit{}, 1, 1}, false);
    if (players > 0 && plan.oneCube)
        for (int level : plan.levels) addAttempts(level, 0, true, Kit{}, false);
    // The upgrades as bought: level by level, as the first player's attempts of the one before end.
    size_t boughtNext = 0;
    std::map<int, int> openShares;  // of the first player's attempts as bought, by level index
    auto queueLevel = [&](size_t index) {
        const int level = plan.levels[index];
        const Kit kit = plan.bought ? m.wallet.Owned() : plan.upgrades;
        m.kits[level] = kit;
        const size_t before = tasks.size();
        addAttempts(level, 0, false, kit, plan.bought);
        openShares[static_cast<int>(index)] = static_cast<int>(tasks.size() - before);
        for (int p = 1; p < players; ++p) addAttempts(level, p, false, kit, false);
    };
    if (players > 0) {
        if (plan.bought) {
            if (!plan.levels.empty()) queueLevel(boughtNext++);
        } else {
            for (size_t i = 0; i < plan.levels.size(); ++i) queueLevel(i);
        }
    }
    auto levelIndex = [&](int level) {
        return static_cast<int>(std::find(plan.levels.begin(), plan.levels.end(), level) - plan.levels.begin());
    };
    const long total = static_cast<long>(plan.levels.size()) *
                       (1 + static_cast<long>(plan.attempts) * (players + (players > 0 && plan.oneCube ? 1 : 0)));
    long played = 0;
    auto lastShown = std::chrono::steady_clock::now();
    // On a terminal one line kept up to date; into a file a line at every tenth of the way.
    const bool terminal = isatty(STDERR_FILENO);
    int lastTenth = 0;
    auto progress = [&](bool end) {
        if (!plan.progress) return;
        const auto now = std::chrono::steady_clock::now();
        const int percent = total ? static_cast<int>(100 * played / total) : 100;
        if (terminal ? !end && now - lastShown < std::chrono::milliseconds(500) : !end && percent / 10 <= lastTenth)
            return;
        lastShown = now;
        lastTenth = percent / 10;
        std::fprintf(stderr, "%splayed %ld of %ld runs (%3d %%), upgrades known up to level %d%s", terminal ? "\r" : "",
                     played, total, percent, boughtNext ? plan.levels[boughtNext - 1] : 0,
                     terminal && !end ? "" : "\n");
        std::fflush(stderr);
    };
    // A finished task: its runs kept; when it was the last share of a level the first player
    // plays as bought, that level's coins are spent and the next level can be played.
    auto finish = [&](int id) {
        const Task& t = tasks[static_cast<size_t>(id)];
        played += t.count;
        if (!plan.bought || t.player != 0 || t.oneCube) return;
        const int index = levelIndex(t.level);
        if (--openShares[index] > 0) return;
        double paid = 0;
        int wins = 0;
        for (const Task& u : tasks)
            if (u.level == t.level && u.player == 0 && !u.oneCube)
                for (const RunRecord& r : results[static_cast<size_t>(u.id)])
                    if (r.won) paid += r.Paid(), ++wins;
        m.wallet.Won(t.level, wins ? paid / wins : 0);
        if (boughtNext < plan.levels.size()) queueLevel(boughtNext++);
    };
    auto next = [&]() {
        std::deque<int>& from = !urgent.empty() ? urgent : ready;
        if (from.empty()) return -1;
        const int id = from.front();
        from.pop_front();
        return id;
    };

    if (jobs <= 1) {
        for (int id = next(); id >= 0; id = next()) {
            results[static_cast<size_t>(id)] = Run(tasks[static_cast<size_t>(id)], plan);
            finish(id);
            progress(false);
        }
    } else {
        std::fflush(stdout);
        std::fflush(stderr);
        signal(SIGPIPE, SIG_IGN);  // a worker that died is noticed by its silence, not by a signal
        std::vector<Worker> workers;
        for (int j = 0; j < jobs; ++j) {
            int down[2], up[2];
            if (pipe(down) != 0) break;
            if (pipe(up) != 0) {
                close(down[0]);
                close(down[1]);
                break;
            }
            const pid_t pid = fork();
            if (pid < 0) break;
            if (pid == 0) {
                close(down[1]);
                close(up[0]);
                for (const Worker& w : workers) close(w.to), close(w.from);
                Work(down[0], up[1], plan, (std::filesystem::path(plan.dataDir) / ("worker-" + std::to_string(j))).string());
            }
            close(down[0]);
            close(up[1]);
            Worker w;
            w.pid = pid;
            w.to = down[1];
            w.from = up[0];
            workers.push_back(w);
        }
        auto busy = [&] {
            return std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return w.alive && w.task >= 0; });
        };
        for (;;) {
            for (Worker& w : workers) {
                if (!w.alive || w.task >= 0) continue;
                const int id = next();
                if (id < 0) break;
                w.task = id;
                WriteAll(w.to, Line(tasks[static_cast<size_t>(id)]));
            }
            if (!busy()) break;
            std::vector<pollfd> fds;
            std::vector<Worker*> owners;
            for (Worker& w : workers)
                if (w.alive && w.task >= 0) {
                    fds.push_back({w.from, POLLIN, 0});
                    owners.push_back(&w);
                }
            if (poll(fds.data(), fds.size(), 500) < 0) continue;
            for (size_t k = 0; k < fds.size(); ++k) {
                if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Worker& w = *owners[k];
                char buffer[4096];
                const ssize_t n = read(w.from, buffer, sizeof buffer);
                if (n <= 0) {
                    // The worker died: its task ends with what it sent, and it gets no more.
                    w.alive = false;
                    const int id = w.task;
                    w.task = -1;
                    finish(id);
                    continue;
                }
                w.pending.append(buffer, static_cast<size_t>(n));
                for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                    std::istringstream s(w.pending.substr(0, end));
                    w.pending.erase(0, end + 1);
                    std::string tag;
                    int id = -1;
                    s >> tag >> id;
                    if (id < 0 || id >= static_cast<int>(tasks.size())) continue;
                    if (tag == "R") {
                        RunRecord r;
                        s >> r.started >> r.finished >> r.won >> r.rodeToEnd >> r.coins >> r.multiplier >> r.seconds;
                        results[static_cast<size_t>(id)].push_back(r);
                    } else if (tag == "D") {
                        w.task = -1;
                        finish(id);
                    }
                }
            }
            progress(false);
        }
        for (Worker& w : workers) {
            if (w.alive) WriteAll(w.to, "Q\n");
            close(w.to);
            close(w.from);
            int status = 0;
            waitpid(w.pid, &status, 0);
        }
    }
    progress(true);

    // The runs in the order of their attempts: the tasks were made in that order.
    for (const Task& t : tasks) {
        const auto& runs = results[static_cast<size_t>(t.id)];
        if (t.player < 0) {
            if (!runs.empty()) m.expert[t.level] = runs[0];
        } else {
            auto& into = t.oneCube ? m.oneCube[t.level] : m.humans[static_cast<size_t>(t.player)][t.level];
            into.insert(into.end(), runs.begin(), runs.end());
        }
    }
    return m;
}

}  // namespace validator
