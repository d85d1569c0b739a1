// Pendlow: the desktop program. It plays in a window where there is a display; `pendlow --headless`
// runs the game without one, for tests and demos (with screenshots); see --help.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/run/DesktopRunner.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/run/ScreenshotTaker.h"
#include "AutoplayBot.h"
#include "HeadlessDemo.h"

namespace {

const char* kUsage =
    "usage: pendlow [--window | --headless] [options]\n"
    "  --window            play in a window (the default where there is a display)\n"
    "  --headless          run without a window for a fixed time\n"
    "  --seconds N         how long to run, in seconds of game time (headless default 5;\n"
    "                      in a window: until it is closed)\n"
    "  --fps N             frames per second of the fixed step (default 60)\n"
    "  --script FILE       input script: touches, back key, pause, resume, quit\n"
    "  --seed N            seed of the random generator (repeatable runs)\n"
    "  --scene NAME        first scene (default: the project setting)\n"
    "  --resources DIR     resources folder (default: PENDLOW_RESOURCES or beside the program)\n"
    "  --data DIR          folder of the player's files (default: PENDLOW_DATA_DIR or ~/.local/share/pendlow)\n"
    "  --screenshot FILE   headless: write a PNG of the frame at the time given by the next --at\n"
    "                      (default: the end of the run); repeat both for several shots\n"
    "  --at SECONDS        the time of the last --screenshot; without --seconds the run ends\n"
    "                      with the last shot\n"
    "  --quality N         graphic quality level to start with (0 Fast, 1 Low, 2 High; the game\n"
    "                      may change it)\n"
    "  --size WxH          headless screen size in pixels (default 1080x1920; 540x960 with\n"
    "                      screenshots)\n"
    "  --debug-overlay     show frame time, draw calls and object counts (F3 in the window)\n"
    "  --sound             headless: play sound on the sound device (headless runs are silent)\n"
    "  --bot               headless: the autoplay bot plays, through the touch input\n"
    "  --demo              headless: the bot plays levels through the game's own flow (tap to\n"
    "                      start, the run, the result panel, Next), printing a line per level\n"
    "                      start and result and writing a picture of each result panel; exit 0\n"
    "                      when every level is won. A fresh player unless --data is given\n"
    "                      (the fresh player's folder is removed at the end)\n"
    "  --demo-levels N     how many levels the demo plays (default 3)\n"
    "  --demo-out DIR      folder of the demo's pictures, level_<N>.png (default: demo)\n";

struct Size {
    int width = 0, height = 0;
};

bool ParseSize(const std::string& s, Size& out) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        out.width = std::stoi(s.substr(0, x), &a);
        out.height = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && out.width > 0 && out.height > 0 && out.width <= 8192 &&
               out.height <= 8192;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// The demo plays as a fresh player in a folder of its own, so a real player's progress is not
// touched unless --data names it.
int RunDemo(const levelplay::DemoOptions& demo, const engine::run::HeadlessOptions& options,
            const std::string& resources, const std::string& data, bool sound) {
    std::string fresh;
    try {
        engine::Resources::SetRoot(resources);
        if (data.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-demo-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder for the demo's player");
            fresh = tmpl;
        }
        engine::platform::SetDataDir(data.empty() ? fresh : data);
        if (!sound) setenv("PENDLOW_AUDIO", "off", 0);
        // The same run every time unless --seed asks for another.
        engine::run::HeadlessOptions o = options;
        if (!o.seeded) {
            o.seeded = true;
            o.seed = 11;
        }
        int code = levelplay::HeadlessDemo::Run(demo, o, std::cout);
        std::error_code ec;
        if (!fresh.empty()) std::filesystem::remove_all(fresh, ec);
        return code;
    } catch (const std::exception& e) {
        std::cerr << "pendlow: demo: " << e.what() << "\n";
        std::error_code ec;
        if (!fresh.empty()) std::filesystem::remove_all(fresh, ec);
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::run::HeadlessOptions options;
    std::string resources, data, scriptPath;
    bool headless = false, window = false, secondsGiven = false, debugOverlay = false, sound = false, useBot = false;
    bool demo = false, sizeGiven = false;
    levelplay::DemoOptions demoOptions;
    std::vector<engine::run::ScreenshotRequest> shots;
    std::vector<bool> shotTimed;
    Size size;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "pendlow: " << name << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        auto numberOf = [&](const char* name) {
            std::string v = value(name);
            double d = 0;
            if (!ParseNumber(v, d)) {
                std::cerr << "pendlow: " << name << " needs a number, not '" << v << "'\n";
                std::exit(2);
            }
            return d;
        };
        if (a == "--headless")
            headless = true;
        else if (a == "--window")
            window = true;
        else if (a == "--seconds") {
            options.seconds = numberOf("--seconds");
            secondsGiven = true;
        } else if (a == "--screenshot") {
            shots.push_back({value("--screenshot"), 0});
            shotTimed.push_back(false);
        } else if (a == "--at") {
            double at = numberOf("--at");
            if (shots.empty() || shotTimed.back()) {
                std::cerr << "pendlow: each --at follows its own --screenshot FILE\n";
                return 2;
            }
            if (at < 0) {
                std::cerr << "pendlow: --at cannot be negative\n";
                return 2;
            }
            shots.back().at = at;
            shotTimed.back() = true;
        } else if (a == "--quality") {
            double q = numberOf("--quality");
            if (q < 0 || q >= static_cast<double>(engine::QualitySettings::names().size()) ||
                q != static_cast<int>(q)) {
                std::cerr << "pendlow: --quality needs 0, 1 or 2\n";
                return 2;
            }
            engine::QualitySettings::SetQualityLevel(static_cast<int>(q));
        } else if (a == "--size") {
            sizeGiven = true;
            if (!ParseSize(value("--size"), size)) {
                std::cerr << "pendlow: --size needs WIDTHxHEIGHT, e.g. 540x960\n";
                return 2;
            }
        } else if (a == "--debug-overlay")
            debugOverlay = true;
        else if (a == "--sound")
            sound = true;
        else if (a == "--bot")
            useBot = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--demo-levels") {
            double n = numberOf("--demo-levels");
            if (n < 1 || n > 1000 || n != static_cast<int>(n)) {
                std::cerr << "pendlow: --demo-levels needs a whole number from 1\n";
                return 2;
            }
            demoOptions.levels = static_cast<int>(n);
        } else if (a == "--demo-out")
            demoOptions.outDir = value("--demo-out");
        else if (a == "--fps")
            options.fps = static_cast<int>(numberOf("--fps"));
        else if (a == "--seed") {
            options.seed = static_cast<uint32_t>(numberOf("--seed"));
            options.seeded = true;
        } else if (a == "--script")
            scriptPath = value("--script");
        else if (a == "--scene")
            options.firstScene = value("--scene");
        else if (a == "--resources")
            resources = value("--resources");
        else if (a == "--data")
            data = value("--data");
        else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "pendlow: unknown option '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    if (headless && window) {
        std::cerr << "pendlow: choose --window or --headless, not both\n";
        return 2;
    }
    if (!shots.empty() && window) {
        std::cerr << "pendlow: screenshots are taken headless (leave out --window)\n";
        return 2;
    }
    if (demo) {
        // The demo's touches are made for the phone's screen, and it takes its own pictures.
        if (window || !shots.empty() || !scriptPath.empty() || secondsGiven || sizeGiven) {
            std::cerr << "pendlow: --demo runs headless on its own; leave out --window, --screenshot, --script, "
                         "--seconds and --size\n";
            return 2;
        }
        return RunDemo(demoOptions, options, engine::platform::FindResourcesDir(resources), data, sound);
    }
    if (!shots.empty()) headless = true;
    if (shots.empty() && size.width == 0) size = {options.screenWidth, options.screenHeight};
    if (!shots.empty() && size.width == 0) size = {540, 960};
    options.screenWidth = size.width;
    options.screenHeight = size.height;
    // A shot without a time is taken at the end; a run without a given length ends with its last
    // timed shot.
    double lastShot = -1;
    for (size_t k = 0; k < shots.size(); ++k)
        if (shotTimed[k]) lastShot = std::max(lastShot, shots[k].at);
    if (!secondsGiven && lastShot >= 0) options.seconds = std::max(lastShot, 1.0 / std::max(1, options.fps));
    for (size_t k = 0; k < shots.size(); ++k) {
        if (!shotTimed[k]) shots[k].at = options.seconds;
        if (shots[k].at > options.seconds) {
            std::cerr << "pendlow: --at " << shots[k].at << " is after the end of the run (--seconds "
                      << options.seconds << ")\n";
            return 2;
        }
    }
    try {
        engine::Resources::SetRoot(engine::platform::FindResourcesDir(resources));
        if (!data.empty()) engine::platform::SetDataDir(data);
        if (!scriptPath.empty()) {
            std::ifstream in(scriptPath);
            if (!in) throw std::runtime_error("cannot read the input script '" + scriptPath + "'");
            std::ostringstream ss;
            ss << in.rdbuf();
            options.script = engine::run::ParseInputScript(ss.str());
        }
        if (!headless) {
            std::string why;
            auto win = engine::platform::DesktopWindow::Open(540, 960, "Pendlow", &why);
            if (win) {
                engine::run::DesktopOptions desk;
                desk.firstScene = options.firstScene;
                desk.seeded = options.seeded;
                desk.seed = options.seed;
                desk.seconds = secondsGiven ? options.seconds : 0;
                desk.debugOverlay = debugOverlay;
                engine::run::DesktopRunner runner(std::move(win), desk);
                return runner.Run(std::cout);
            }
            if (window) {
                std::cerr << "pendlow: cannot open a window: " << why << "\n";
                return 1;
            }
            std::cerr << "pendlow: no window (" << why << "); running headless\n";
        }
        // Tests, demos and screenshot runs make no noise unless asked (PENDLOW_AUDIO set by the
        // caller still decides).
        if (!sound) setenv("PENDLOW_AUDIO", "off", 0);
        std::unique_ptr<engine::run::ScreenshotTaker> taker;
        if (!shots.empty()) {
            taker = std::make_unique<engine::run::ScreenshotTaker>(shots, size.width, size.height,
                                                                        1.0 / std::max(1, options.fps));
            taker->SetDebugOverlay(debugOverlay);
        }
        AutoplayBot bot;
        options.afterFrame = [&taker, &bot, useBot](engine::Runtime& rt) {
            if (taker) taker->AfterFrame(rt);
            if (useBot) bot.Step(rt);
        };
        engine::run::HeadlessRunner runner(std::move(options));
        int code = runner.Run(std::cout);
        if (taker) {
            for (const auto& p : taker->Pending())
                std::cerr << "pendlow: no screenshot '" << p.file << "': the run ended before " << p.at << " s\n";
            if (!taker->Pending().empty()) return 1;
            std::cout << "screenshots: " << taker->Taken() << " written\n";
        }
        return code;
    } catch (const engine::LoadError& e) {
        std::cerr << "pendlow: cannot start: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "pendlow: error: " << e.what() << "\n";
        return 1;
    }
}
