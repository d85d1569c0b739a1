#pragma once
// The desktop program's command line: one table of options (name, argument, help text, what it
// sets), read into Options and printed as the usage.
#include <string>
#include <vector>

#include "engine/run/HeadlessRunner.h"
#include "engine/run/ScreenshotTaker.h"
#include "HeadlessDemo.h"

namespace app {

struct Options {
    /// The run: its length, frame rate, first scene, seed and screen size (the script is read
    /// from scriptPath once the options are settled).
    engine::run::HeadlessOptions run;
    bool headless = false, window = false, help = false;
    bool secondsGiven = false, sizeGiven = false;
    bool debugOverlay = false, sound = false, bot = false, demo = false;
    bool untilMenu = false;
    std::string resources, data, scriptPath;
    std::string language;  ///< --language: a tag; empty: the system's
    int quality = -1;  ///< -1: the game's own choice
    levelplay::DemoOptions demoOptions;
    std::vector<engine::run::ScreenshotRequest> shots;
    std::vector<bool> shotTimed;  ///< whether each shot got its own --at
};

/// An option's argument, as written and (for numbers) read.
struct Argument {
    std::string text;
    double number = 0;
};

struct Option {
    enum class Takes { Nothing, Text, Number };
    const char* name;
    /// The argument's name in the usage; null when the option takes none.
    const char* argument;
    /// The usage's help text, one line per "\n"; null for a second spelling left out of the usage.
    const char* help;
    Takes takes;
    /// Sets what the option sets; returns why the argument is refused, or null.
    const char* (*set)(Options&, const Argument&);
};

const std::vector<Option>& OptionTable();
std::string Usage();

struct ParseResult {
    Options options;
    /// Why the command line is refused (printed after "pendlow: "); empty when it is taken.
    std::string error;
    /// The usage follows the error (an unknown option, a missing argument).
    bool withUsage = false;
};

/// Reads the arguments (the program's name left out) through the table, then settles what the
/// options mean together: the default size and length of screenshot runs, each shot's time, and
/// the options that cannot go together. Stops at --help.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
