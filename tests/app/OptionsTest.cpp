// The program's option table: every option reaches its setting, bad command lines are refused
// with the reason, and the usage is printed from the table.
#include "Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace {

// Splits at whitespace and knows no quotes, so a test line cannot hold an empty argument or one
// with a blank in it. Runs of blanks count as one separator.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The words are the arguments alone; no program name goes in front of them.
app::ParseResult Parse(const std::string& line) { return app::ParseCommandLine(Words(line)); }

}  // namespace

// Walks the option table rather than the cases, so an option without a case is noticed. Each case
// is parsed on its own, and its check runs against the parsed options and against untouched
// defaults.
TEST(ProgramOptions, EveryOptionInTheTableReachesItsSetting) {
    // One command line per option, and what it must have set; an option added to the table without
    // a line here fails below.
    struct Case {
        std::string line;
        // Answers whether the parsed options hold what the line asked for, side effects on other
        // settings included where the option has them.
        std::function<bool(const app::Options&)> set;
    };
    // Keys must match the table's names exactly, and short forms such as -h need their own entry.
    // A line may carry more than its option when the meaning depends on it: --at needs a
    // screenshot before it, and --help is followed by an unknown word to show that help is still
    // answered without an error.
    const std::map<std::string, Case> cases = {
        {"--window", {"--window", [](const app::Options& o) { return o.window; }}},
        {"--headless", {"--headless", [](const app::Options& o) { return o.headless; }}},
        {"--seconds", {"--seconds 2.5", [](const app::Options& o) { return o.run.seconds == 2.5 && o.secondsGiven; }}},
        {"--fps", {"--fps 30", [](const app::Options& o) { return o.run.fps == 30; }}},
        {"--script", {"--script a.script", [](const app::Options& o) { return o.scriptPath == "a.script"; }}},
        {"--seed", {"--seed 7", [](const app::Options& o) { return o.run.seeded && o.run.seed == 7u; }}},
        {"--scene", {"--scene Showcase", [](const app::Options& o) { return o.run.firstScene == "Showcase"; }}},
        {"--resources", {"--resources res", [](const app::Options& o) { return o.resources == "res"; }}},
        {"--data", {"--data d", [](const app::Options& o) { return o.data == "d"; }}},
        {"--language", {"--language pt-BR", [](const app::Options& o) { return o.language == "pt-BR"; }}},
        {"--screenshot",
         {"--screenshot a.png --seconds 3",
          [](const app::Options& o) {
              // An untimed shot is taken at the end, headless, at the screenshots' size.
              return o.shots.size() == 1 && o.shots[0].file == "a.png" && o.shots[0].at == 3 && o.headless &&
                     o.run.screenWidth == 540 && o.run.screenHeight == 960;
          }}},
        {"--at",
         {"--screenshot a.png --at 1 --screenshot b.png --at 2.5",
          [](const app::Options& o) {
              // Without --seconds the run ends with the last shot.
              return o.shots.size() == 2 && o.shots[0].at == 1 && o.shots[1].at == 2.5 && o.run.seconds == 2.5;
          }}},
        {"--quality", {"--quality 2", [](const app::Options& o) { return o.quality == 2; }}},
        {"--size",
         {"--size 720x1280",
          [](const app::Options& o) { return o.sizeGiven && o.run.screenWidth == 720 && o.run.screenHeight == 1280; }}},
        {"--debug-overlay", {"--debug-overlay", [](const app::Options& o) { return o.debugOverlay; }}},
        {"--sound", {"--sound", [](const app::Options& o) { return o.sound; }}},
        {"--bot", {"--bot", [](const app::Options& o) { return o.bot; }}},
        {"--demo", {"--demo", [](const app::Options& o) { return o.demo; }}},
        {"--demo-levels", {"--demo-levels 5", [](const app::Options& o) { return o.demoOptions.levels == 5; }}},
        {"--demo-out", {"--demo-out pics", [](const app::Options& o) { return o.demoOptions.outDir == "pics"; }}},
        {"--help", {"--help --frobnicate", [](const app::Options& o) { return o.help; }}},
        {"-h", {"-h", [](const app::Options& o) { return o.help; }}},
        {"--until-menu", {"--until-menu", [](const app::Options& o) { return o.untilMenu && o.window; }}},
    };
    // Guards against checks that prove nothing: were the default rate already 30, the --fps 30
    // case would pass even if the parser dropped the value.
    const app::Options untouched;
    for (const app::Option& opt : app::OptionTable()) {
        auto c = cases.find(opt.name);
        // Has to be an ASSERT: it leaves the test before the end iterator is dereferenced below.
        ASSERT_NE(c, cases.end()) << opt.name << " has no case here";
        const app::ParseResult r = Parse(c->second.line);
        EXPECT_EQ(r.error, "") << c->second.line;
        EXPECT_TRUE(c->second.set(r.options)) << c->second.line;
        // The setting is not already the default's.
        EXPECT_FALSE(c->second.set(untouched)) << opt.name;
    }
    // The loop only finds options without a case. Comparing the sizes finds the reverse, a case
    // whose option has left the table, and also a name listed twice there: 23 cases against 24
    // rows.
    EXPECT_EQ(cases.size(), app::OptionTable().size());
}

// Messages are compared word for word, so rewording one in the parser means changing its row here.
TEST(ProgramOptions, BadCommandLinesAreRefusedWithTheReason) {
    struct Bad {
        const char* line;
        const char* error;
        // Whether the refusal asks for the usage to be printed with it. That holds for an unknown
        // word or a missing value; a bad value or a bad combination gets its message alone.
        bool withUsage;
    };
    // Rows sit close to the limits of what is accepted. A flag takes no value, so the 5 after
    // --headless is refused as an option of its own. Numbers must be used up to the last
    // character, which rules out 1.5s and 540x960px. A second --at has no screenshot left to
    // belong to, and a shot at 3 cannot be taken in a run that ends at 2.
    const Bad bad[] = {
        {"--frobnicate", "unknown option '--frobnicate'", true},
        {"--headless 5", "unknown option '5'", true},
        {"--headless --seconds", "--seconds needs a value", true},
        {"--screenshot", "--screenshot needs a value", true},
        {"--fps fast", "--fps needs a number, not 'fast'", false},
        {"--seconds 1.5s", "--seconds needs a number, not '1.5s'", false},
        {"--quality 3", "--quality needs 0, 1 or 2", false},
        {"--quality 1.5", "--quality needs 0, 1 or 2", false},
        {"--demo-levels 0", "--demo-levels needs a whole number from 1", false},
        {"--size 540", "--size needs WIDTHxHEIGHT, e.g. 540x960", false},
        {"--size 540x0", "--size needs WIDTHxHEIGHT, e.g. 540x960", false},
        {"--size 540x960px", "--size needs WIDTHxHEIGHT, e.g. 540x960", false},
        {"--at 1", "each --at follows its own --screenshot FILE", false},
        {"--screenshot a.png --at 1 --at 2", "each --at follows its own --screenshot FILE", false},
        {"--screenshot a.png --at -1", "--at cannot be negative", false},
        // What the options mean together.
        {"--window --headless", "choose --window or --headless, not both", false},
        {"--window --screenshot a.png", "screenshots are taken headless (leave out --window)", false},
        {"--demo --seconds 3",
         "--demo runs headless on its own; leave out --window, --screenshot, --script, --seconds and --size", false},
        {"--seconds 2 --screenshot a.png --at 3", "--at 3 is after the end of the run (--seconds 2)", false},
        {"--until-menu --screenshot a.png", "--until-menu times a start-up; leave out --screenshot and --demo", false},
        {"--until-menu --demo", "--until-menu times a start-up; leave out --screenshot and --demo", false},
    };
    for (const Bad& b : bad) {
        const app::ParseResult r = Parse(b.line);
        // EXPECT rather than ASSERT, with the line as the message, so one run names every row that
        // fails.
        EXPECT_EQ(r.error, b.error) << b.line;
        EXPECT_EQ(r.withUsage, b.withUsage) << b.line;
    }
}

TEST(ProgramOptions, TheUsageListsEveryOptionFromTheTable) {
    const std::string usage = app::Usage();
    // Searching backwards from position 0 can only match at the very start, so the result is 0
    // when the usage opens with this line and npos otherwise.
    EXPECT_EQ(usage.rfind("usage: pendlow [--window | --headless] [options]\n", 0), 0u);
    for (const app::Option& opt : app::OptionTable()) {
        // Builds the start of the option's usage line, for example a newline, two blanks and
        // "--seconds N ". The newline ties it to the beginning of a line, and the closing blank
        // keeps --demo from being found in --demo-levels.
        std::string head = std::string("\n  ") + opt.name + (opt.argument ? std::string(" ") + opt.argument : "") + " ";
        // Checks both directions: an option with a help text must be listed, and one whose help is
        // null must not appear.
        EXPECT_EQ(usage.find(head) != std::string::npos, opt.help != nullptr) << opt.name;
    }
    // A help text of several lines goes on under its first line's column.
    EXPECT_NE(usage.find("  --seconds N         how long to run, in seconds of game time (headless default 5;\n"
                         "                      in a window: until it is closed)\n"),
              std::string::npos)
        << usage;
}
