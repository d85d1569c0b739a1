// What a player feels, measured headless on this machine: the cost of one play frame (logic,
// physics and interface, no drawing) on level 30, on a level ten times as long and on the
// heaviest shipped level (the one with the most colliders, found by loading every level), the
// heap allocations of a steady play frame, switching levels, and starting up to the main menu.
// The autoplay bot plays; each figure is reported as a counter of its benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "LevelPlay.h"
#include "core/GameState.h"
#include "engine/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "flow/GameController.h"
#include "player/PlayerController.h"
#include "support/AllocationCounter.h"
#include "ui/UIController.h"

namespace {

// The level the frame goals were first written for; the heaviest shipped level is measured too.
constexpr int kHeaviestLevel = 30;
constexpr int kRuns = 3;
// How far along the road one copy of the level reaches: the next copy starts there.
constexpr float kCopyLength = 650;
constexpr int kCopies = 10;

double CpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct PlayStats {
    std::vector<double> micros;  // per steady play frame
    long allocations = 0;
    long mostAllocations = 0;
    // The bot's run, the level's first play in a fresh session: its frames in play.
    long firstPlayAllocations = 0, firstPlayMost = 0;
    std::string error;  // set when the replays did not follow the bot's run
};

// How a run stood on its last frame before it ended: a replay of the same touches must end as it.
struct RunEnd {
    int playFrames = 0;
    int stack = 0;
    engine::Vector3 rider;
    bool SameEnd(const RunEnd& o) const { return playFrames == o.playFrames && stack == o.stack && rider == o.rider; }
};

// The bot plays the level once and every touch it sends in play is written down frame by frame.
// The level is then played again `runs` more times by Play Again (pools warm, as in a session)
// with those same touches and nothing else between the frames in play: the bot reads the whole
// level every frame, and what it would leave in the caches is not the game's cost. A fresh bot
// only taps to start each replay, and only on frames where the fixed steps stand against the
// frames as they stood when the bot's tap started its run: the rider's contacts are found on the
// fixed steps, so a tap half a step later takes a cube a frame later and ends the run elsewhere.
// Tapped so, a replay ends exactly as the bot's run did, or it is an error. The frames of the
// replays that begin and end in play are measured.
constexpr int kRecordedRun = 0;

PlayStats MeasurePlay(int level, int runs, double limitSeconds = 150) {
    PlayStats stats;
    std::unique_ptr<AutoplayBot> bot;
    std::vector<std::vector<AutoplayBot::SentTouch>> script;  // per frame in play of the bot's run
    std::vector<RunEnd> ends;
    double tapCarry = -1;  // the fixed steps' carry when the bot's tap that started its run was sent
    int current = -1;
    double frameStart = -1;
    std::optional<testing_support::AllocationScope> scope;
    bool wasPlaying = false;
    levelplay::PlayLevelAgain(level, runs + kRecordedRun, [&](engine::Runtime& rt, int run) {
        const double now = CpuMicros();
        const long made = scope ? scope->Count() : 0;
        scope.reset();
        const GameController* game = GameController::Instance();
        const bool playing = game && game->state == GameState::Playing;
        if (run > kRecordedRun && frameStart >= 0 && wasPlaying && playing) {
            stats.micros.push_back(now - frameStart);
            stats.allocations += made;
            stats.mostAllocations = std::max(stats.mostAllocations, made);
        }
        if (run == kRecordedRun && wasPlaying && playing) {
            stats.firstPlayAllocations += made;
            stats.firstPlayMost = std::max(stats.firstPlayMost, made);
        }
        wasPlaying = playing;
        if (run != current) {
            ends.emplace_back();
            bot = std::make_unique<AutoplayBot>();
            current = run;
            frameStart = -1;
        }
        RunEnd& end = ends.back();
        if (game && game->player) {
            end.stack = static_cast<int>(game->player->CubeStack().size());
            end.rider = game->player->transform().Position();
        }
        const auto frame = static_cast<size_t>(playing ? end.playFrames++ : 0);
        if (run <= kRecordedRun) {
            std::vector<AutoplayBot::SentTouch> menu;
            if (run == kRecordedRun) {
                if (playing) script.emplace_back();
                bot->KeepTouches(playing ? &script.back() : &menu);
            }
            bot->Step(rt);
            bot->KeepTouches(nullptr);
            for (const AutoplayBot::SentTouch& t : menu)
                if (t.kind == AutoplayBot::SentTouch::Kind::Down) tapCarry = rt.FixedStepCarry();
        } else if (!playing && end.playFrames == 0) {
            // The tap that starts the run: how soon it takes is not the game's frame. The carry
            // comes round to the same few places (a float frame time drifts them a little).
            if (std::abs(rt.FixedStepCarry() - tapCarry) < rt.FixedDeltaTime() / 20) bot->Step(rt);
        } else if (playing && frame < script.size()) {
            auto& input = rt.Get<engine::InputSystem>();
            for (const AutoplayBot::SentTouch& t : script[frame]) t.Send(input);
        }
        // Only frames in play are counted (the replays' and the first play's, the bot's own work
        // before this left out), so that PENDLOW_ALLOCATION_STACKS shows what those allocate.
        if (playing) scope.emplace();
        frameStart = CpuMicros();
    }, limitSeconds);
    scope.reset();
    const RunEnd recorded = static_cast<int>(ends.size()) > kRecordedRun ? ends[kRecordedRun] : RunEnd{};
    for (size_t run = kRecordedRun + 1; run < ends.size(); ++run)
        if (!ends[run].SameEnd(recorded)) {
            stats.error = "replay " + std::to_string(run - kRecordedRun) + " of the bot's touches did not end as the bot's run: " +
                          std::to_string(ends[run].playFrames) + " frames in play and " + std::to_string(ends[run].stack) +
                          " cubes, against " + std::to_string(recorded.playFrames) + " and " + std::to_string(recorded.stack);
            break;
        }
    if (stats.error.empty() && static_cast<int>(ends.size()) != runs + kRecordedRun + 1) stats.error = "not every replay was played";
    return stats;
}

void Report(benchmark::State& state, PlayStats& s) {
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    if (s.micros.empty()) {
        state.SkipWithError("no frame of play was measured");
        return;
    }
    double sum = 0;
    for (double m : s.micros) sum += m;
    std::sort(s.micros.begin(), s.micros.end());
    const size_t p99 = std::min(s.micros.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(s.micros.size())));
    const double frames = static_cast<double>(s.micros.size());
    state.counters["frames"] = frames;
    state.counters["mean_us"] = sum / frames;
    state.counters["p99_us"] = s.micros[p99];
    state.counters["allocs_per_frame"] = static_cast<double>(s.allocations) / frames;
    state.counters["allocs_max"] = static_cast<double>(s.mostAllocations);
    state.counters["first_allocs"] = static_cast<double>(s.firstPlayAllocations);
    state.counters["first_allocs_max"] = static_cast<double>(s.firstPlayMost);
}

// A resources folder that is the shipped one except for the heaviest level, which becomes ten
// copies of itself one after the other along the road.
class LongLevelResources {
public:
    LongLevelResources() : original_(engine::Resources::Root()) {
        const std::filesystem::path shipped = std::filesystem::absolute(original_);
        dir_ = std::filesystem::temp_directory_path() / ("pendlow-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Lvl");
        for (const auto& e : std::filesystem::directory_iterator(shipped))
            if (e.path().filename() != "Lvl") std::filesystem::create_directory_symlink(e.path(), dir_ / e.path().filename());
        for (const auto& e : std::filesystem::directory_iterator(shipped / "Lvl"))
            std::filesystem::create_symlink(e.path(), dir_ / "Lvl" / e.path().filename());
        const std::string name = "lvl_" + std::to_string(kHeaviestLevel) + ".json";
        std::ifstream in(shipped / "Lvl" / name);
        const nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
        std::filesystem::remove(dir_ / "Lvl" / name);
        std::ofstream(dir_ / "Lvl" / name) << Lengthened(level).dump(1);
        engine::Resources::SetRoot(dir_.string());
    }
    ~LongLevelResources() {
        engine::Resources::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    // Every entry of every list again `kCopies` times, each copy further along z. An entry is
    // "[name] x y z ...": z is the third number.
    static nlohmann::json Lengthened(const nlohmann::json& level) {
        nlohmann::json out = level;
        for (auto& [key, list] : out.items()) {
            if (!list.is_array()) continue;
            nlohmann::json longer = nlohmann::json::array();
            for (int copy = 0; copy < kCopies; ++copy)
                for (const auto& entry : level[key]) longer.push_back(Shifted(entry.get<std::string>(), copy * kCopyLength));
            list = longer;
        }
        return out;
    }
    static std::string Shifted(const std::string& entry, float dz) {
        std::istringstream in(entry);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        if (tokens.empty()) return entry;
        char* end = nullptr;
        std::strtof(tokens[0].c_str(), &end);
        const size_t z = (end && *end == '\0') ? 2 : 3;
        if (z >= tokens.size() || dz == 0) return entry;
        std::ostringstream value;
        value << std::stof(tokens[z]) + dz;
        tokens[z] = value.str();
        std::string joined;
        for (const auto& t : tokens) joined += (joined.empty() ? "" : " ") + t;
        return joined;
    }

    std::string original_;
    std::filesystem::path dir_;
};

void BM_PlayFrame_Level30(benchmark::State& state) {
    for (auto _ : state) {
        PlayStats s = MeasurePlay(kHeaviestLevel, kRuns);
        Report(state, s);
    }
}
BENCHMARK(BM_PlayFrame_Level30)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayFrame_LongLevel(benchmark::State& state) {
    for (auto _ : state) {
        LongLevelResources resources;
        // Ten times the road takes ten times as long to ride.
        PlayStats s = MeasurePlay(kHeaviestLevel, 2, 150 * kCopies);
        Report(state, s);
    }
}
BENCHMARK(BM_PlayFrame_LongLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

engine::run::HeadlessOptions Headless();

struct LevelWeight {
    int level = 0;
    int colliders = 0;
    long objects = 0;
};

// Every shipped level put on the road in one session, as Next would, and weighed by its
// colliders (then its objects) once it is there. Found once for the whole run.
const LevelWeight& HeaviestShippedLevel() {
    static const LevelWeight heaviest = [] {
        LevelWeight best;
        int levels = 0;
        while (std::filesystem::exists(std::filesystem::path(engine::Resources::Root()) / "Lvl" / ("lvl_" + std::to_string(levels + 1) + ".json")))
            ++levels;
        levelplay::FreshStart();
        engine::run::HeadlessRunner runner(Headless());
        runner.Start();
        while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
        GameController* game = GameController::Instance();
        for (int level = 1; game && level <= levels; ++level) {
            game->currentLevel = level - 1;
            game->PlayNextLevel();
            for (int i = 0; i < 3; ++i) runner.StepFrame();
            const LevelWeight w{level, runner.runtime().Get<engine::PhysicsWorld>().LastStep().colliders,
                                static_cast<long>(runner.runtime().ObjectCount())};
            if (game->CurrentLevel() == level &&
                (w.colliders > best.colliders || (w.colliders == best.colliders && w.objects > best.objects)))
                best = w;
        }
        runner.Finish();
        return best;
    }();
    return heaviest;
}

void BM_PlayFrame_HeaviestLevel(benchmark::State& state) {
    const LevelWeight& heaviest = HeaviestShippedLevel();
    if (heaviest.level == 0) {
        state.SkipWithError("no shipped level could be weighed");
        return;
    }
    for (auto _ : state) {
        PlayStats s = MeasurePlay(heaviest.level, kRuns);
        Report(state, s);
    }
    state.counters["level"] = heaviest.level;
    state.counters["colliders"] = heaviest.colliders;
    state.counters["objects"] = static_cast<double>(heaviest.objects);
}
BENCHMARK(BM_PlayFrame_HeaviestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

engine::run::HeadlessOptions Headless() {
    engine::run::HeadlessOptions o;
    o.seconds = 1e6;
    o.seeded = true;
    o.seed = 11;
    return o;
}

// A fresh start in a folder of its own, with nothing loaded yet, up to the frame where the main
// menu is there.
void BM_ColdStartToMenu(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        levelplay::FreshStart();
        engine::Resources::SetRoot(engine::Resources::Root());  // forgets every loaded resource
        const double begin = CpuMicros();
        engine::run::HeadlessRunner runner(Headless());
        runner.Start();
        while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
        ms.push_back((CpuMicros() - begin) / 1e3);
        runner.Finish();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_ColdStartToMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

// From Next on the result panel of level `from` to the frame after the next level is on the road.
void LevelSwitch(benchmark::State& state, int from) {
    std::vector<double> ms;
    for (auto _ : state) {
        levelplay::FreshStart();
        engine::run::HeadlessRunner runner(Headless());
        runner.Start();
        while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
        GameController* game = GameController::Instance();
        if (!game) {
            state.SkipWithError("the play scene did not come up");
            return;
        }
        runner.StepFrame();
        game->currentLevel = from - 1;
        game->PlayNextLevel();
        for (int i = 0; i < 5; ++i) runner.StepFrame();
        const double begin = CpuMicros();
        game->PlayNextLevel();
        runner.StepFrame();
        ms.push_back((CpuMicros() - begin) / 1e3);
        if (game->CurrentLevel() != from + 1) state.SkipWithError("the next level did not come");
        runner.Finish();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
void BM_LevelSwitch_1_2(benchmark::State& state) { LevelSwitch(state, 1); }
void BM_LevelSwitch_29_30(benchmark::State& state) { LevelSwitch(state, 29); }
BENCHMARK(BM_LevelSwitch_1_2)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSwitch_29_30)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The game plays as a fresh player in a folder of its own, removed at the end, so a real
// player's progress is never touched; the resources are the ones beside the program.
int main(int argc, char** argv) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pendlow-bench-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::platform::SetDataDir(data.string());
    engine::Resources::SetRoot(engine::platform::FindResourcesDir(""));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
