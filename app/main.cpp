// Pendlow: the desktop program. `pendlow --headless` runs the game without a window, for tests
// and demos; see --help.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HeadlessRunner.h"

namespace {

const char* kUsage =
    "usage: pendlow [--headless] [options]\n"
    "  --headless          run without a window (the only mode of this build)\n"
    "  --seconds N         how long to run, in seconds of game time (default 5)\n"
    "  --fps N             frames per second of the fixed step (default 60)\n"
    "  --script FILE       input script: touches, back key, pause, resume, quit\n"
    "  --seed N            seed of the random generator (repeatable runs)\n"
    "  --scene NAME        first scene (default: the project setting)\n"
    "  --resources DIR     resources folder (default: PENDLOW_RESOURCES or beside the program)\n"
    "  --data DIR          folder of the player's files (default: PENDLOW_DATA_DIR or ~/.local/share/pendlow)\n";

std::string ExeDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

std::string FindResources(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("PENDLOW_RESOURCES"); env && *env) return env;
    const std::string exe = ExeDir();
    for (const std::string& c : {exe + "/resources", exe + "/../resources", std::string("resources")}) {
        std::error_code ec;
        if (std::filesystem::is_directory(c, ec)) return c;
    }
    return "resources";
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

}  // namespace

int main(int argc, char** argv) {
    engine::platform::HeadlessOptions options;
    std::string resources, data, scriptPath;
    bool headless = false;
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
        if (a == "--headless") headless = true;
        else if (a == "--seconds") options.seconds = numberOf("--seconds");
        else if (a == "--fps") options.fps = static_cast<int>(numberOf("--fps"));
        else if (a == "--seed") {
            options.seed = static_cast<uint32_t>(numberOf("--seed"));
            options.seeded = true;
        } else if (a == "--script") scriptPath = value("--script");
        else if (a == "--scene") options.firstScene = value("--scene");
        else if (a == "--resources") resources = value("--resources");
        else if (a == "--data") data = value("--data");
        else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "pendlow: unknown option '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    if (!headless) std::cerr << "pendlow: this build has no window yet; running headless\n";
    try {
        engine::Resources::SetRoot(FindResources(resources));
        if (!data.empty()) engine::platform::SetDataDir(data);
        if (!scriptPath.empty()) {
            std::ifstream in(scriptPath);
            if (!in) throw std::runtime_error("cannot read the input script '" + scriptPath + "'");
            std::ostringstream ss;
            ss << in.rdbuf();
            options.script = engine::platform::ParseInputScript(ss.str());
        }
        engine::platform::HeadlessRunner runner(std::move(options));
        return runner.Run(std::cout);
    } catch (const engine::LoadError& e) {
        std::cerr << "pendlow: cannot start: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "pendlow: error: " << e.what() << "\n";
        return 1;
    }
}
