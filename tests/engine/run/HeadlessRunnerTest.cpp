/*
 * Tests headless runs at three levels: the script parser alone, a HeadlessRunner inside the test
 * process, and the built program started through a shell. The in-process tests write a one-object
 * scene into temporary resources and run it. Its components note what they are shown in a static
 * list, which each of these tests clears before its run and compares afterwards.
 */
#include "engine/run/HeadlessRunner.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "engine/platform/FileSystem.h"
#include "support/EngineTest.h"

using engine::TouchPhase;
using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;
using engine::run::ParseInputScript;
using testing_support::TempResources;

namespace {

// Writes down what the frame loop shows it: touches, the back key, pause and quit.
class InputProbe : public engine::Behaviour {
    ENGINE_TYPE(InputProbe);

public:
    // The scene creates the probes, so a test holds no pointer to one. A static list can be read
    // after the run has ended, whatever became of the components.
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> s;
        return s;
    }
    void Update() override {
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            engine::Touch t = engine::Input::GetTouch(i);
            // Indexed by the number of the phase, so the names have to stay in the order of the
            // TouchPhase values.
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            std::ostringstream s;
            // Of the movement only x is written down; a purely vertical drag would show as d0.
            s << names[static_cast<int>(t.phase)] << ' ' << t.position.x << ',' << t.position.y << " d" << t.deltaPosition.x;
            Seen().push_back(s.str());
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Seen().push_back("back");
    }
    void OnApplicationPause(bool paused) override { Seen().push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Seen().push_back("quit"); }
};
// The registered name is the one the scenes below give as the component's "type".
ENGINE_REGISTER_COMPONENT(InputProbe, "InputProbe") {}

// A component that cannot go on: its third frame fails.
class Failing : public engine::Behaviour {
    ENGINE_TYPE(Failing);

public:
    void Update() override {
        // At the 10 frames a second used below, the third update comes well before the one second
        // run is over, so the run ends by this error and not by its time.
        if (++frames == 3) throw engine::LoadError("Lvl/lvl_9: a level that cannot be read");
    }
    int frames = 0;
};
ENGINE_REGISTER_COMPONENT(Failing, "Failing") {}

// Returns the exit code and everything the program printed, with its error output merged in by the
// shell. The code is -1 when the pipe could not be opened or the program did not end by exiting.
// The output is read to its end before pclose waits for the program.
std::pair<int, std::string> RunProgram(const std::string& args) {
    std::string cmd = std::string(PENDLOW_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

TEST(InputScript, ParsesEventsAndNamesTheBadLine) {
    // The comment and the blank line give no event, which leaves five. The optional last number of
    // a touch is its finger, as in the second event.
    auto events = ParseInputScript("# a drag\n0.5 touch began 100 200\n0.6 touch moved 150 200 1\n\n1 back\n2 pause\n2.5 resume\n");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].finger, 1);
    EXPECT_EQ(events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[1].position.x, 150.0f);
    struct Bad {
        const char* text;
        const char* message;
    };
    for (auto b : {Bad{"x touch began 1 2", "line 1: 'x' is not a number"}, Bad{"1 touch poked 1 2", "unknown touch phase"},
                   Bad{"\n1 jump", "line 2: unknown event 'jump'"}, Bad{"1 touch began 1", "expected: <time> touch"},
                   Bad{"-1 back", "cannot be negative"}, Bad{"1 back now", "takes no arguments"},
                   Bad{"1 touch began 1 2 1e22", "'1e22' is out of range (finger)"},
                   Bad{"1 touch began 1e39 2", "'1e39' is out of range (x)"},
                   Bad{"1 touch began 1 -1e300", "'-1e300' is out of range (y)"}, Bad{"1e999 back", "'1e999' is not a number"}}) {
        try {
            ParseInputScript(b.text);
            // Reached only when the parser accepted the bad text.
            ADD_FAILURE() << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

TEST(HeadlessRunner, ReplaysTouchesKeysAndNotifications) {
    TempResources res;
    res.Write("Scenes/Probe.json", R"({"type": "Scene", "objects": [{"name": "P", "components": [{"type": "InputProbe"}]}]})");
    HeadlessOptions o;
    o.firstScene = "Probe";
    o.seconds = 1.0;
    o.fps = 10;
    o.script = ParseInputScript(
        "0.1 touch began 100 200\n0.2 touch moved 130 200\n0.4 touch ended 130 200\n0.5 back\n0.6 pause\n0.8 resume\n");
    InputProbe::Seen().clear();
    HeadlessRunner runner(o);
    std::ostringstream out;
    EXPECT_EQ(runner.Run(out), 0);
    // A frame lasts 0.1 s here. The move from x 100 to 130 gives d30, and the frame at 0.3 has no
    // event of its own, so the finger that is still down shows as stationary. The quit comes from
    // the end of the run, not from the script.
    EXPECT_EQ(InputProbe::Seen(), (std::vector<std::string>{"began 100,200 d0", "moved 130,200 d30", "stationary 130,200 d0",
                                                            "ended 130,200 d0", "back", "pause", "resume", "quit"}));
    EXPECT_NE(out.str().find("headless run:"), std::string::npos);
    EXPECT_NE(out.str().find("scenes: Probe"), std::string::npos);
}

// An error that stops the game still sends the quit notification first, so what quitting saves
// (the player's progress) is saved.
TEST(HeadlessRunner, AnErrorThatStopsTheGameStillQuitsFirst) {
    TempResources res;
    res.Write("Scenes/Probe.json", R"({"type": "Scene", "objects": [{"name": "P",
        "components": [{"type": "InputProbe"}, {"type": "Failing"}]}]})");
    HeadlessOptions o;
    o.firstScene = "Probe";
    o.seconds = 1.0;
    o.fps = 10;
    InputProbe::Seen().clear();
    HeadlessRunner runner(o);
    std::ostringstream out;
    // The error still reaches the caller, so a failed run cannot be mistaken for one that returned
    // 0.
    EXPECT_THROW(runner.Run(out), engine::LoadError);
    // No script is set, so the probe sees no touches or keys and the quit is its only entry.
    EXPECT_EQ(InputProbe::Seen(), (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(engine::Debug::Contains("the game stops: Lvl/lvl_9: a level that cannot be read"));
}

TEST(HeadlessRunner, ProgramRunsAndExitsWithClearErrors) {
    // The program is a process of its own, so it has to be told which data directory the test
    // uses.
    const std::string data = "--data " + engine::platform::DataDir();
    auto ok = RunProgram("--headless --seconds 0.5 " + data);
    EXPECT_EQ(ok.first, 0) << ok.second;
    // No frame rate is passed, so 30 frames in 0.5 s also pins the program's default of 60 a
    // second.
    EXPECT_NE(ok.second.find("headless run: 30 frames"), std::string::npos) << ok.second;

    auto badScene = RunProgram("--headless --seconds 0.5 --scene NoSuchScene " + data);
    EXPECT_EQ(badScene.first, 1);
    EXPECT_NE(badScene.second.find("Scenes/NoSuchScene: no such scene"), std::string::npos) << badScene.second;

    const std::string script = engine::platform::DataPath("bad.script");
    // The unnamed stream is closed at the end of this statement, so the script is completely
    // written before the program opens it.
    std::ofstream(script) << "0.5 touch began 1 2\n1.0 wiggle\n";
    auto badScript = RunProgram("--headless --script " + script + " " + data);
    EXPECT_EQ(badScript.first, 1);
    EXPECT_NE(badScript.second.find("line 2: unknown event 'wiggle'"), std::string::npos) << badScript.second;

    auto badOption = RunProgram("--frobnicate");
    // A wrong command line exits with 2, while a scene or script that cannot be used exits with 1.
    EXPECT_EQ(badOption.first, 2);
    EXPECT_NE(badOption.second.find("unknown option '--frobnicate'"), std::string::npos);
}
