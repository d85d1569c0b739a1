/*
 * Turns the argument list into an Options value, or into a message saying why it is refused. One
 * constant table pairs each spelling and help text with a small function that stores the value,
 * and both the parser and the usage text walk it. Checks on a single argument sit in the row's
 * function; checks across options wait until the arguments are read. Order matters for --at, which
 * belongs to the screenshot before it, and for --help, which ends the reading.
 */
#include "Options.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/Application.h"

namespace app {
namespace {

using Takes = Option::Takes;

// The range is tested before the cast, since converting a double outside int's range is undefined.
// With bounds 0 and 2, 2 passes, 2.5 fails because the cast gives 2, and NaN fails the first
// comparison.
bool WholeIn(double v, double low, double high) { return v >= low && v <= high && v == static_cast<int>(v); }

// Splits at the first 'x' and requires each number to use up its whole part. For "540x960", x, a
// and b are 3, and 7 - 3 - 1 is 3 too; in "540x960x2" the second part is "960x2", of which 3 of 5
// characters are read, so it is refused. The outputs may be overwritten even when this returns
// false.
bool ReadSize(const std::string& s, int& width, int& height) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        width = std::stoi(s.substr(0, x), &a);
        height = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && width > 0 && height > 0 && width <= 8192 && height <= 8192;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // std::stod stops at the first character it cannot use, so "5s" leaves used at 1 of 2 and
        // is refused. Empty text throws instead.
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

const char* Help(Options& o, const Argument&) {
    o.help = true;
    return nullptr;
}

// The usage lists the rows in this order. The functions capture nothing, which lets them convert
// to the plain function pointer in Option::set. Repeating an option replaces its earlier value,
// except for --screenshot and --at, which work on a list.
const std::vector<Option> kOptions = {
    {"--window", nullptr, "play in a window (the default where there is a display)", Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.window = true;
         return nullptr;
     }},
    {"--headless", nullptr, "run without a window for a fixed time", Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.headless = true;
         return nullptr;
     }},
    {"--seconds", "N",
     "how long to run, in seconds of game time (headless default 5;\n"
     "in a window: until it is closed)",
     Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         o.run.seconds = a.number;
         // run.seconds has a default, so this flag is what tells a chosen length from it, both in
         // Settle and when a window is opened.
         o.secondsGiven = true;
         return nullptr;
     }},
    {"--fps", "N", "frames per second of the fixed step (default 60)", Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         o.run.fps = static_cast<int>(a.number);
         return nullptr;
     }},
    {"--script", "FILE", "input script: touches, back key, pause, resume, quit", Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.scriptPath = a.text;
         return nullptr;
     }},
    {"--seed", "N", "seed of the random generator (repeatable runs)", Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         o.run.seed = static_cast<uint32_t>(a.number);
         o.run.seeded = true;
         return nullptr;
     }},
    {"--scene", "NAME", "first scene (default: the project setting)", Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.run.firstScene = a.text;
         return nullptr;
     }},
    {"--resources", "DIR", "resources folder (default: PENDLOW_RESOURCES or beside the program)", Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.resources = a.text;
         return nullptr;
     }},
    {"--language", "TAG",
     "the game's language, as a tag (de, pt-BR, ja, zh-Hans; default: the\n"
     "system's, else English)",
     Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.language = a.text;
         return nullptr;
     }},
    {"--data", "DIR", "folder of the player's files (default: PENDLOW_DATA_DIR or ~/.local/share/pendlow)",
     Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.data = a.text;
         return nullptr;
     }},
    {"--screenshot", "FILE",
     "headless: write a PNG of the frame at the time given by the next --at\n"
     "(default: the end of the run); repeat both for several shots",
     Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         // shots and shotTimed grow together, so index k means the same shot in both. The 0 is a
         // placeholder that --at or Settle replaces.
         o.shots.push_back({a.text, 0});
         o.shotTimed.push_back(false);
         return nullptr;
     }},
    {"--at", "SECONDS",
     "the time of the last --screenshot; without --seconds the run ends\n"
     "with the last shot",
     Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         // The empty test must come first, as back() on an empty vector is undefined. After
         // "--screenshot a.png --at 1 --at 2" the second --at finds shotTimed.back() already true
         // and is refused instead of moving the shot.
         if (o.shots.empty() || o.shotTimed.back()) return "each --at follows its own --screenshot FILE";
         if (a.number < 0) return "--at cannot be negative";
         o.shots.back().at = a.number;
         o.shotTimed.back() = true;
         return nullptr;
     }},
    {"--quality", "N",
     "graphic quality level to start with (0 Fast, 1 Low, 2 High; the game\n"
     "may change it)",
     Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         // The upper bound follows the engine's list of level names: three names accept 0 to 2.
         const double levels = static_cast<double>(engine::QualitySettings::names().size());
         if (!WholeIn(a.number, 0, levels - 1)) return "--quality needs 0, 1 or 2";
         o.quality = static_cast<int>(a.number);
         return nullptr;
     }},
    {"--size", "WxH",
     "headless screen size in pixels (default 1080x1920; 540x960 with\n"
     "screenshots)",
     Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.sizeGiven = true;
         if (!ReadSize(a.text, o.run.screenWidth, o.run.screenHeight)) return "--size needs WIDTHxHEIGHT, e.g. 540x960";
         return nullptr;
     }},
    {"--debug-overlay", nullptr, "show frame time, draw calls and object counts (F3 in the window)", Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.debugOverlay = true;
         return nullptr;
     }},
    {"--sound", nullptr, "headless: play sound on the sound device (headless runs are silent)", Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.sound = true;
         return nullptr;
     }},
    {"--bot", nullptr, "headless: the autoplay bot plays, through the touch input", Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.bot = true;
         return nullptr;
     }},
    {"--demo", nullptr,
     "headless: the bot plays levels through the game's own flow (tap to\n"
     "start, the run, the result panel, Next), printing a line per level\n"
     "start and result and writing a picture of each result panel; exit 0\n"
     "when every level is won. A fresh player unless --data is given\n"
     "(the fresh player's folder is removed at the end)",
     Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.demo = true;
         return nullptr;
     }},
    {"--demo-levels", "N", "how many levels the demo plays (default 3)", Takes::Number,
     [](Options& o, const Argument& a) -> const char* {
         if (!WholeIn(a.number, 1, 1000)) return "--demo-levels needs a whole number from 1";
         o.demoOptions.levels = static_cast<int>(a.number);
         return nullptr;
     }},
    {"--demo-out", "DIR", "folder of the demo's pictures, level_<N>.png (default: demo)", Takes::Text,
     [](Options& o, const Argument& a) -> const char* {
         o.demoOptions.outDir = a.text;
         return nullptr;
     }},
    {"--until-menu", nullptr,
     "stop once the main menu has been drawn and shown in a window (or, with --headless,\n"
     "is up), saying how long that took (the benchmarks' cold starts)",
     Takes::Nothing,
     [](Options& o, const Argument&) -> const char* {
         o.untilMenu = true;
         return nullptr;
     }},
    {"--help", nullptr, "print these options and stop", Takes::Nothing, Help},
    {"-h", nullptr, nullptr, Takes::Nothing, Help},
};

// What the options mean together; an error, or empty.
std::string Settle(Options& o) {
    if (o.headless && o.window) return "choose --window or --headless, not both";
    if (!o.shots.empty() && o.window) return "screenshots are taken headless (leave out --window)";
    if (o.untilMenu) {
        if (o.demo || !o.shots.empty()) return "--until-menu times a start-up; leave out --screenshot and --demo";
        if (!o.headless) o.window = true;  // no falling back to a headless run
    }
    if (o.demo) {
        // The demo's touches are made for the phone's screen, and it takes its own pictures.
        if (o.window || !o.shots.empty() || !o.scriptPath.empty() || o.secondsGiven || o.sizeGiven)
            return "--demo runs headless on its own; leave out --window, --screenshot, --script, --seconds and --size";
        return {};
    }
    if (o.shots.empty()) return {};
    o.headless = true;
    if (!o.sizeGiven) {
        o.run.screenWidth = 540;
        o.run.screenHeight = 960;
    }
    // A shot without a time is taken at the end; a run without a given length ends with its last
    // timed shot.
    double lastShot = -1;
    // With "--screenshot a.png --at 2 --screenshot b.png", lastShot becomes 2 from a alone. It
    // stays at -1 when no shot is timed, and the run then keeps its length.
    for (size_t k = 0; k < o.shots.size(); ++k)
        if (o.shotTimed[k]) lastShot = std::max(lastShot, o.shots[k].at);
    // A last shot at 0 would otherwise make a run of no length, so one frame is the least: 1/60 s
    // at 60 fps. The inner max keeps a frame rate below 1 from dividing by zero or giving a
    // negative time.
    if (!o.secondsGiven && lastShot >= 0) o.run.seconds = std::max(lastShot, 1.0 / std::max(1, o.run.fps));
    // The length must be final before this loop, because untimed shots take it as their time. In
    // the example above b.at becomes 2; with --seconds 5 it becomes 5, and a shot at 7 is refused.
    for (size_t k = 0; k < o.shots.size(); ++k) {
        if (!o.shotTimed[k]) o.shots[k].at = o.run.seconds;
        if (o.shots[k].at > o.run.seconds) {
            std::ostringstream why;
            why << "--at " << o.shots[k].at << " is after the end of the run (--seconds " << o.run.seconds << ")";
            return why.str();
        }
    }
    return {};
}

}  // namespace

const std::vector<Option>& OptionTable() { return kOptions; }

std::string Usage() {
    constexpr size_t kColumn = 20;  // where the help texts start, after the two-space indent
    std::ostringstream out;
    out << "usage: pendlow [--window | --headless] [options]\n";
    for (const Option& opt : kOptions) {
        if (!opt.help) continue;
        std::string head = opt.name;
        if (opt.argument) head += std::string(" ") + opt.argument;
        out << "  " << std::left << std::setw(static_cast<int>(kColumn)) << head;
        // setw pads but never cuts, so a head of 20 characters or more would run into its help
        // text without this space.
        if (head.size() >= kColumn) out << ' ';
        std::istringstream lines(opt.help);
        std::string line;
        for (bool first = true; std::getline(lines, line); first = false)
            out << (first ? "" : std::string(kColumn + 2, ' ')) << line << '\n';
    }
    return out.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // Returns a copy of r with whatever options were stored so far, so a caller has to look at
    // error before using options.
    auto refuse = [&r](std::string why, bool withUsage) {
        r.error = std::move(why);
        r.withUsage = withUsage;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Names must match in full, so "--seed=5" is an unknown option and the value has to be the
        // next argument.
        auto opt = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return name == o.name; });
        if (opt == kOptions.end()) return refuse("unknown option '" + name + "'", true);
        Argument arg;
        if (opt->takes != Takes::Nothing) {
            if (i + 1 >= args.size()) return refuse(name + " needs a value", true);
            // The next argument is the value whatever it looks like: "--script --bot" stores
            // "--bot" as the file name. Advancing i keeps the loop from reading it again as an
            // option.
            arg.text = args[++i];
            if (opt->takes == Takes::Number && !ReadNumber(arg.text, arg.number))
                return refuse(name + " needs a number, not '" + arg.text + "'", false);
        }
        if (const char* why = opt->set(r.options, arg)) return refuse(why, false);
        // Leaves before Settle, so help is shown even when the options so far contradict each
        // other. "--help --nope" gives the help, while "--nope --help" is refused at its first
        // argument.
        if (r.options.help) return r;
    }
    if (std::string why = Settle(r.options); !why.empty()) return refuse(why, false);
    return r;
}

}  // namespace app
