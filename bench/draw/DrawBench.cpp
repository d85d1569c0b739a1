// What drawing costs a player, measured against a yardstick in the same run: level 30 mid-run
// at 540x960 on the offscreen context, frames of the game interleaved with frames of the plain
// instanced-cube program drawing as many cubes as the game's frame has meshes; the same level
// laid ten times end to end; the draw calls; start-up to the menu and the switch to the next
// level, headless.
//
// Prints one table row per figure, `| figure | measured | goal | verdict |` (no header), or with
// --json an array of {"figure", "value", "unit", "goal", "ok"}. DRAWBENCH_SHOT=DIR writes the
// measured frames there; DRAWBENCH_SPLIT=1 prints how much of a frame is spent submitting it.
// With --window PROGRAM (the game, run where there is an X display: scripts/bench-draw.sh starts
// one under Xvfb) it also times the cold start in a window: from starting the program to the
// first frame of the main menu drawn and shown, a new player each time.
//
// --phone draws at a phone's 1080 x 2340 instead (run it with LP_NUM_THREADS=2, a phone-like
// budget): the 99th percentile frame of level 30 at both qualities against the yardstick on a
// floor covering the screen, and the draw calls. --slow (run with LP_NUM_THREADS=1) plays level 30
// at 1080 x 2340 with the adaptive quality watching the frames, as the game does, and reports the
// 99th percentile frame once it has adapted.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "CubeBaseline.h"
#include "LevelPlay.h"
#include "core/GameState.h"
#include "engine/AdaptiveQuality.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/run/HeadlessRunner.h"
#include "flow/GameController.h"
#include "ui/UIController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 30, kCopies = 10;
// The size drawn at: 540 x 960, or a phone's 1080 x 2340 with --phone and --slow.
int kWidth = 540, kHeight = 960;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The frame time that 99 in 100 frames stay within.
double Percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
}

struct AdaptiveQualityStep {
    int quality;
    float worldScale;
};

struct Row {
    std::string figure, shown, unit, goalShown;
    double value, goal;
    bool ok;
};

struct Options {
    int rounds = 5, frames = 60;
    bool json = false, phone = false, slow = false;
    std::string windowProgram;
};

// Frames of the game at one quality interleaved with frames of the yardstick: the median over the
// rounds of each one's mean frame, wall time until the frame is drawn.
struct Paired {
    double game = 0, baseline = 0;
    // The yardstick again on a floor filling the screen behind its cubes, in two passes, and one
    // pass with nothing in it (see CubeBaseline): what a frame that covers the screen, and each
    // further pass of a frame, queued or waited for, cost at the least on this renderer.
    double coveredBaseline = 0, twoPassBaseline = 0, emptyPass = 0;
    // Each frame timed on its own: the 99th percentile of the game's and of the covered yardstick's.
    double gameP99 = 0, coveredP99 = 0, gameMedian = 0;
    int drawCalls = 0, meshes = 0;
};

Paired Measure(engine::Renderer& renderer, engine::platform::OffscreenContext& context,
               drawbench::CubeBaseline& baseline, int quality, const Options& o) {
    // As the settings dialog switches it: quality 2 with bloom and vignette, or quality 1.
    if (GameController* game = GameController::Instance())
        game->ChangeGraphicQuality(quality >= 2);
    else
        engine::QualitySettings::SetQualityLevel(quality);
    // Warm both up: shaders compiled, buffers sized.
    for (int i = 0; i < 5; ++i) {
        renderer.Render(kWidth, kHeight, context.Framebuffer());
        glFinish();
    }
    // DRAWBENCH_SHOT=DIR writes the measured frames, to see what was measured.
    if (const char* dir = std::getenv("DRAWBENCH_SHOT"))
        context.ReadPixels().WritePng(std::string(dir) + "/frame_q" + std::to_string(quality) + "_" +
                                      std::to_string(renderer.LastFrame().meshInstances) + ".png");
    Paired p;
    p.drawCalls = renderer.LastFrame().drawCalls;
    p.meshes = renderer.LastFrame().meshInstances;
    for (int i = 0; i < 5; ++i) baseline.Frame(p.meshes);
    if (const char* dir = std::getenv("DRAWBENCH_SHOT")) {
        glBindFramebuffer(GL_FRAMEBUFFER, baseline.Framebuffer());
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // Rows come bottom-up.
        std::vector<uint8_t> flipped(rgba.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&rgba[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4,
                        &flipped[static_cast<size_t>(y) * kWidth * 4]);
        engine::platform::Image img{kWidth, kHeight, std::move(flipped)};
        img.WritePng(std::string(dir) + "/baseline_" + std::to_string(p.meshes) + ".png");
    }
    std::vector<double> game, base, covered, twoPasses, empty, gameFrames, coveredFrames;
    for (int r = 0; r < o.rounds; ++r) {
        auto c0 = Clock::now();
        for (int i = 0; i < o.frames; ++i) {
            const auto a = Clock::now();
            baseline.Frame(p.meshes, drawbench::CubeBaseline::Way::OnAFloor);
            coveredFrames.push_back(Ms(Clock::now() - a));
        }
        auto c1 = Clock::now();
        for (int i = 0; i < o.frames; ++i) baseline.Frame(p.meshes, drawbench::CubeBaseline::Way::InTwoPasses);
        auto c2 = Clock::now();
        for (int i = 0; i < o.frames; ++i) baseline.EmptyPass();
        auto t0 = Clock::now();
        covered.push_back(Ms(c1 - c0) / o.frames);
        twoPasses.push_back(Ms(c2 - c1) / o.frames);
        empty.push_back(Ms(t0 - c2) / o.frames);
        for (int i = 0; i < o.frames; ++i) baseline.Frame(p.meshes);
        auto t1 = Clock::now();
        for (int i = 0; i < o.frames; ++i) {
            const auto a = Clock::now();
            renderer.Render(kWidth, kHeight, context.Framebuffer());
            glFinish();
            gameFrames.push_back(Ms(Clock::now() - a));
        }
        auto t2 = Clock::now();
        if (std::getenv("DRAWBENCH_SPLIT")) {
            double submit = 0;
            for (int i = 0; i < o.frames; ++i) {
                auto a = Clock::now();
                renderer.Render(kWidth, kHeight, context.Framebuffer());
                auto b = Clock::now();
                glFinish();
                submit += Ms(b - a);
            }
            std::fprintf(stderr, "quality %d: submit %.2f ms of %.2f\n", quality, submit / o.frames,
                         Ms(t2 - t1) / o.frames);
        }
        base.push_back(Ms(t1 - t0) / o.frames);
        game.push_back(Ms(t2 - t1) / o.frames);
    }
    p.game = Median(game);
    p.baseline = Median(base);
    p.coveredBaseline = Median(covered);
    p.twoPassBaseline = Median(twoPasses);
    p.emptyPass = Median(empty);
    p.gameP99 = Percentile99(gameFrames);
    p.coveredP99 = Percentile99(coveredFrames);
    p.gameMedian = Median(gameFrames);
    return p;
}

// Level 30 mid-run: the bot plays until the rider is well under way, then the frame is measured
// at both qualities.
struct LevelFrames {
    bool reached = false;
    Paired low, high;
};

LevelFrames MeasureLevel(engine::platform::OffscreenContext& context, const Options& o) {
    LevelFrames out;
    AutoplayBot bot;
    engine::Renderer renderer;
    drawbench::CubeBaseline baseline(kWidth, kHeight);
    double playing = -1;
    levelplay::PlayLevel(
        kLevel,
        [&](engine::Runtime& rt, double t) {
            bot.Step(rt);
            GameController* game = GameController::Instance();
            if (out.reached || !game || game->state != GameState::Playing) return;
            if (playing < 0) playing = t;
            if (t - playing < 9) return;
            out.reached = true;
            out.low = Measure(renderer, context, baseline, 1, o);
            out.high = Measure(renderer, context, baseline, 2, o);
        },
        20, kWidth, kHeight);
    return out;
}

// Level 30 played on a slow budget with the adaptive quality watching every frame of play (the
// game's logic and its drawing, waited for), from quality 2: the steps it took, and the frames
// once it has had the first seconds of the run to adapt.
struct Adapted {
    bool reached = false;
    std::vector<std::string> steps;
    AdaptiveQualityStep last{2, 1};
    double p99 = 0, median = 0;
    int frames = 0;
};

Adapted MeasureAdapting(engine::platform::OffscreenContext& context) {
    Adapted out;
    AutoplayBot bot;
    engine::Renderer renderer;
    engine::AdaptiveQuality adaptive(1000.0 / 60.0, 2);
    double playing = -1;
    Clock::time_point last{};
    std::vector<double> frames;
    levelplay::PlayLevel(
        kLevel,
        [&](engine::Runtime& rt, double t) {
            bot.Step(rt);
            GameController* game = GameController::Instance();
            if (!game || game->state != GameState::Playing) return;
            if (playing < 0) {
                playing = t;
                game->ChangeGraphicQuality(true);
                renderer.Render(kWidth, kHeight, context.Framebuffer());  // shaders warmed up
                glFinish();
                last = Clock::now();
                return;
            }
            renderer.Render(kWidth, kHeight, context.Framebuffer());
            glFinish();
            const auto now = Clock::now();
            const double ms = Ms(now - last);
            last = now;
            if (adaptive.Feed(ms)) {
                engine::AdaptiveQuality::Apply(adaptive.Current(), &renderer);
                out.steps.push_back(adaptive.LastChange());
            }
            if (t - playing >= 8 && t - playing < 13) frames.push_back(ms);
            if (t - playing >= 13) out.reached = true;
        },
        20, kWidth, kHeight);
    out.last = {adaptive.Current().quality, adaptive.Current().worldScale};
    out.p99 = Percentile99(frames);
    out.median = Median(frames);
    out.frames = static_cast<int>(frames.size());
    return out;
}

// The resources with level 30 laid `kCopies` times end to end (it runs from z 0 to 640 along
// +z, so each copy starts 650 further on where the last one ended).
std::string LongLevelResources(const std::string& root) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pendlow-draw-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Lvl");
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().filename() != "Lvl")
            fs::create_directory_symlink(fs::absolute(e.path()), dir / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(root) / "Lvl"))
        fs::create_symlink(fs::absolute(e.path()), dir / "Lvl" / e.path().filename());
    const fs::path name = "lvl_" + std::to_string(kLevel) + ".json";
    std::ifstream in(fs::path(root) / "Lvl" / name);
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
    nlohmann::json longer = level;
    for (auto& [key, list] : longer.items()) {
        if (!list.is_array()) continue;
        nlohmann::json all = nlohmann::json::array();
        for (int copy = 0; copy < kCopies; ++copy)
            for (const auto& entry : level[key]) {
                if (!entry.is_string()) {
                    all.push_back(entry);
                    continue;
                }
                // "Name x y z ..." or "x y z ...": shift z.
                std::istringstream words(entry.get<std::string>());
                std::vector<std::string> w;
                for (std::string s; words >> s;) w.push_back(s);
                const bool named = !w.empty() && !(std::isdigit(static_cast<unsigned char>(w[0][0])) || w[0][0] == '-');
                const size_t zAt = named ? 3 : 2;
                if (w.size() > zAt) w[zAt] = std::to_string(std::stod(w[zAt]) + 650.0 * copy);
                std::string joined;
                for (const auto& s : w) joined += (joined.empty() ? "" : " ") + s;
                all.push_back(joined);
            }
        list = all;
    }
    fs::remove(dir / "Lvl" / name);
    std::ofstream(dir / "Lvl" / name) << longer.dump();
    return dir.string();
}

// From a fresh runtime to the main menu (the level assembled, the menu shown), and the switch to
// each of the next five levels from there: five fresh starts in this process, each a new player
// with nothing loaded (the resource cache emptied, as FrameBench's cold start does), wall time.
// The start-up is the median of the five; the switch is the slowest of the five switches' medians.
// (What only a new process pays, the program's own loading, is in the window's cold start.)
struct Startup {
    double toMenu = 0, levelSwitch = 0;
    bool reached = true;
};

Startup MeasureStartup(int runs) {
    Startup s;
    std::vector<double> starts;
    std::vector<std::vector<double>> switches(5);
    for (int run = 0; run < runs; ++run) {
        levelplay::FreshStart();
        engine::Resources::SetRoot(engine::Resources::Root());  // forgets every loaded resource
        engine::run::HeadlessOptions ho;
        ho.seconds = 30;
        ho.seeded = true;
        ho.seed = 11;
        ho.screenWidth = kWidth;
        ho.screenHeight = kHeight;
        const auto t0 = Clock::now();
        engine::run::HeadlessRunner runner(ho);
        runner.Start();
        while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance()))
            runner.StepFrame();
        starts.push_back(Ms(Clock::now() - t0));
        GameController* game = GameController::Instance();
        if (!game) {
            s.reached = false;
            return s;
        }
        runner.StepFrame();
        for (int i = 0; i < 5; ++i) {
            game->currentLevel = kLevel - 2 + i;  // 29 → 30 first
            const auto a = Clock::now();
            game->PlayNextLevel();
            runner.StepFrame();
            switches[static_cast<size_t>(i)].push_back(Ms(Clock::now() - a));
            runner.StepFrame();
        }
        runner.Finish();
    }
    s.toMenu = Median(starts);
    for (const auto& one : switches) s.levelSwitch = std::max(s.levelSwitch, Median(one));
    return s;
}

// The game started afresh in a window (a new player: an empty data folder), timed from the start
// of the program to its report that the main menu has been drawn and shown; the median of `runs`.
// Negative when it could not be measured (`why` says why).
double MeasureWindowStart(const std::string& program, int runs, std::string& why, bool headless = false) {
    namespace fs = std::filesystem;
    if (!headless && !std::getenv("DISPLAY")) {
        why = "no X display";
        return -1;
    }
    if (!fs::exists(program)) {
        why = program + " is missing";
        return -1;
    }
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        const fs::path data = fs::temp_directory_path() /
                              ("pendlow-window-start-" + std::to_string(getpid()) + "-" + std::to_string(run));
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> env = {"PENDLOW_DATA_DIR=" + data.string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "PENDLOW_DATA_DIR=", 17) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string arg0 = program, arg1 = headless ? "--headless" : "--window", arg2 = "--until-menu";
        char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
        int out[2];
        if (pipe(out) != 0) {
            why = "no pipe";
            return -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto t0 = Clock::now();
        const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed) {
            close(out[0]);
            why = "cannot start " + program;
            return -1;
        }
        std::string seen;
        double at = -1;
        while (at < 0 && Ms(Clock::now() - t0) < 30000) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
            if (seen.find(headless ? "the main menu is up" : "the main menu is drawn") != std::string::npos)
                at = Ms(Clock::now() - t0);
        }
        close(out[0]);
        if (at < 0) kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        fs::remove_all(data);
        if (at < 0) {
            why = "the menu was never drawn";
            return -1;
        }
        ms.push_back(at);
    }
    return Median(ms);
}

std::string Fixed(double v, int digits = 2) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

void Print(const std::vector<Row>& rows, bool json) {
    if (json) {
        nlohmann::json all = nlohmann::json::array();
        for (const Row& r : rows)
            all.push_back({{"figure", r.figure},
                           {"value", r.value},
                           {"unit", r.unit},
                           // A figure shown for what it tells, without a goal of its own.
                           {"goal", r.goalShown == "—" ? nlohmann::json() : nlohmann::json(r.goal)},
                           {"ok", r.ok}});
        std::cout << all.dump(1) << "\n";
    } else {
        for (const Row& r : rows)
            std::cout << "| " << r.figure << " | " << r.shown << " | " << r.goalShown << " | "
                      << (r.ok ? "ok" : "MISSED") << " |\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json")
            o.json = true;
        else if (a == "--rounds" && i + 1 < argc)
            o.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc)
            o.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--window" && i + 1 < argc)
            o.windowProgram = argv[++i];
        else if (a == "--phone")
            o.phone = true;
        else if (a == "--slow")
            o.slow = true;
        else {
            std::cerr << "usage: pendlow_draw_bench [--json] [--rounds N] [--frames N] [--window PROGRAM] [--phone | "
                         "--slow]\n";
            return 2;
        }
    }
    if (o.phone || o.slow) {
        kWidth = 1080;
        kHeight = 2340;
    }
    const std::string root = engine::platform::FindResourcesDir("");
    engine::Resources::SetRoot(root);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pendlow-draw-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::platform::SetDataDir(data.string());
    std::string why;
    auto context = engine::platform::OffscreenContext::Create(kWidth, kHeight, &why);
    if (!context) {
        std::cerr << "pendlow_draw_bench: no EGL device to draw with: " << why << "\n";
        return 77;
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string budget = "1080 x 2340, " + std::string(threads ? threads : "default") + " rasteriser threads";
    if (o.phone) {
        const LevelFrames level = MeasureLevel(*context, o);
        std::filesystem::remove_all(data);
        if (!level.reached) {
            std::cerr << "pendlow_draw_bench: level " << kLevel << " did not get under way\n";
            return 1;
        }
        std::vector<Row> rows;
        const Paired &q1 = level.low, &q2 = level.high;
        auto ms = [&](const std::string& figure, const Paired& p, double goal) {
            rows.push_back({figure + " (" + budget + ", " + std::to_string(p.meshes) + " meshes)",
                            Fixed(p.gameP99) + " ms (median " + Fixed(p.gameMedian) + " ms; yardstick on the floor " +
                                Fixed(p.coveredP99) + " ms)",
                            "ms", "≤ " + Fixed(goal, 0) + " ms", p.gameP99, goal, p.gameP99 <= goal});
        };
        auto times = [&](const std::string& figure, double value, const std::string& beside, double goal) {
            rows.push_back({figure, Fixed(value) + " × (" + beside + ")", "x", "≤ " + Fixed(goal, 1) + " ×", value,
                            goal, value <= goal});
        };
        ms("phone frame, quality 1, level 30, 99th percentile", q1, 10);
        times("phone frame, quality 1 / the yardstick on a floor covering the screen, 99th percentiles",
              q1.gameP99 / q1.coveredP99, Fixed(q1.gameP99) + " ms / " + Fixed(q1.coveredP99) + " ms", 1.3);
        ms("phone frame, quality 2, level 30, 99th percentile", q2, 14);
        times("phone frame, quality 2 / quality 1, 99th percentiles", q2.gameP99 / q1.gameP99,
              Fixed(q2.gameP99) + " ms / " + Fixed(q1.gameP99) + " ms; yardstick " + Fixed(q2.coveredP99) + " ms", 1.4);
        for (const Paired* p : {&q1, &q2})
            rows.push_back({"phone draw calls at the GL calls, level 30, quality " + std::string(p == &q1 ? "1" : "2"),
                            std::to_string(p->drawCalls), "calls", "≤ 16", static_cast<double>(p->drawCalls), 16,
                            p->drawCalls <= 16});
        Print(rows, o.json);
        return 0;
    }
    if (o.slow) {
        const Adapted a = MeasureAdapting(*context);
        std::filesystem::remove_all(data);
        if (!a.reached) {
            std::cerr << "pendlow_draw_bench: level " << kLevel << " did not get under way\n";
            return 1;
        }
        for (const std::string& step : a.steps) std::cerr << "adaptive quality: " << step << "\n";
        std::vector<Row> rows;
        std::string steps;
        for (const std::string& step : a.steps) steps += (steps.empty() ? "" : "; ") + step.substr(0, step.find(" ("));
        rows.push_back({"slow budget (" + budget + "), level 30 after adapting, 99th percentile frame",
                        Fixed(a.p99) + " ms (median " + Fixed(a.median) + " ms over " + std::to_string(a.frames) +
                            " frames, from 8 s into the run; ended at quality " + std::to_string(a.last.quality) +
                            ", world scale " + Fixed(a.last.worldScale) +
                            "; steps: " + (steps.empty() ? "none" : steps) + ")",
                        "ms", "≤ 33 ms", a.p99, 33, a.p99 <= 33});
        Print(rows, o.json);
        return 0;
    }

    // The window's cold start first, while the machine is otherwise quiet, each in a new process.
    std::string windowWhy = "not asked for (--window PROGRAM)";
    const double windowStart = o.windowProgram.empty() ? -1 : MeasureWindowStart(o.windowProgram, 5, windowWhy);
    std::string headlessWhy = windowWhy;
    const double headlessStart =
        o.windowProgram.empty() ? -1 : MeasureWindowStart(o.windowProgram, 5, headlessWhy, true);
    // Start-up and level switches, each start with nothing loaded.
    const Startup start = MeasureStartup(5);
    const LevelFrames level = MeasureLevel(*context, o);
    const std::string longRoot = LongLevelResources(root);
    engine::Resources::SetRoot(longRoot);
    const LevelFrames longLevel = MeasureLevel(*context, o);
    engine::Resources::SetRoot(root);
    std::filesystem::remove_all(longRoot);
    std::filesystem::remove_all(data);
    if (!start.reached) {
        std::cerr << "pendlow_draw_bench: the main menu never came up\n";
        return 1;
    }
    if (!level.reached || !longLevel.reached) {
        std::cerr << "pendlow_draw_bench: level " << kLevel << " did not get under way\n";
        return 1;
    }

    std::vector<Row> rows;
    auto ratio = [&](const std::string& figure, const Paired& p, double goal) {
        const double r = p.game / p.baseline;
        rows.push_back({figure + " (" + std::to_string(p.meshes) + " meshes)",
                        Fixed(r) + " × baseline (" + Fixed(p.game) + " ms; baseline " + Fixed(p.baseline) + " ms)",
                        "x baseline", "≤ " + Fixed(goal, 1) + " ×", r, goal, r <= goal});
    };
    ratio("frame, quality 1, level 30", level.low, 1.5);
    ratio("frame, quality 2, level 30", level.high, 2.5);
    {
        const double r = level.high.game / level.low.game;
        rows.push_back({"quality 2 / quality 1, level 30", Fixed(r) + " ×", "x", "≤ 1.6 ×", r, 1.6, r <= 1.6});
    }
    // What the ratios above stand on: the game's frame covers the whole screen, the yardstick's
    // cubes about a third of it; and every pass a frame adds after its scene (quality 2's post
    // passes) costs at least one more pass queued, or an empty pass when it is waited for.
    {
        const double r = level.low.game / level.low.coveredBaseline;
        rows.push_back({"frame, quality 1, level 30 / the baseline with a floor covering the screen",
                        Fixed(r) + " × (baseline with the floor " + Fixed(level.low.coveredBaseline) + " ms, " +
                            Fixed(level.low.coveredBaseline / level.low.baseline) + " × the baseline)",
                        "x", "—", r, 0, true});
        const double t = (level.high.twoPassBaseline - level.high.baseline) / level.high.baseline;
        rows.push_back({"one more pass, queued (the baseline in two passes, less in one) / the baseline",
                        Fixed(t) + " × (" + Fixed(level.high.twoPassBaseline - level.high.baseline) + " ms)", "x", "—",
                        t, 0, true});
        const double e = level.high.emptyPass / level.high.baseline;
        rows.push_back({"one empty pass (a clear of 4 pixels, waited for) / the baseline",
                        Fixed(e) + " × (" + Fixed(level.high.emptyPass) + " ms)", "x", "—", e, 0, true});
    }
    rows.push_back({"draw calls at the GL calls, level 30, quality 2", std::to_string(level.high.drawCalls), "calls",
                    "≤ 16", static_cast<double>(level.high.drawCalls), 16, level.high.drawCalls <= 16});
    {
        const double r = longLevel.low.game / level.low.game;
        rows.push_back({"level 30 × 10 long / level 30, frame, quality 1",
                        Fixed(r) + " × (" + Fixed(longLevel.low.game) + " ms, " + std::to_string(longLevel.low.meshes) +
                            " meshes, vs " + Fixed(level.low.game) + " ms; baselines " + Fixed(longLevel.low.baseline) +
                            " / " + Fixed(level.low.baseline) + " ms)",
                        "x", "≤ 1.2 ×", r, 1.2, r <= 1.2});
    }
    if (windowStart >= 0)
        rows.push_back({"cold start in a window to the menu's first frame (Xvfb, median of 5)",
                        Fixed(windowStart, 0) + " ms", "ms", "≤ 600 ms", windowStart, 600, windowStart <= 600});
    else
        rows.push_back({"cold start in a window to the menu's first frame (Xvfb, median of 5)",
                        "not measured: " + windowWhy, "ms", "≤ 600 ms", -1, 600, false});
    if (headlessStart >= 0)
        rows.push_back({"cold start headless to the main menu, a whole fresh process (median of 5)",
                        Fixed(headlessStart, 1) + " ms (inside one warm process: " + Fixed(start.toMenu, 1) + " ms)",
                        "ms", "≤ 25 ms", headlessStart, 25, headlessStart <= 25});
    else
        rows.push_back({"cold start headless to the main menu, a whole fresh process (median of 5)",
                        "not measured: " + headlessWhy, "ms", "≤ 25 ms", -1, 25, false});
    rows.push_back({"level switch, slowest of 29→30 … 33→34 (each the median of 5)", Fixed(start.levelSwitch) + " ms",
                    "ms", "≤ 2 ms", start.levelSwitch, 2, start.levelSwitch <= 2});

    Print(rows, o.json);
    return 0;
}
