/*
 * Turns a text script into time-ordered events and plays them against a game stepped at 1/fps,
 * with no real clock involved. Run is Start, then StepFrame until the time is up or a quit is
 * requested, then Finish and the summary. StepFrame first hands the due events to Apply, then runs
 * a frame unless paused. clock_ and next_ only move forward and Start does not reset them, so one
 * runner serves one session.
 */
#include "engine/run/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine::run {

std::vector<ScriptEvent> ParseInputScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cut before splitting, so a line with nothing but a comment yields no words and is
        // skipped, though still counted in lineNo.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream line(raw);
        std::vector<std::string> words;
        for (std::string w; line >> w;) words.push_back(w);
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error("input script line " + std::to_string(lineNo) + ": " + why);
        };
        auto number = [&](const std::string& w, const char* what) {
            size_t used = 0;
            double v = 0;
            try {
                v = std::stod(w, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod stops at the first character it cannot use: "1.5s" sets used to 3 of 4 and is
            // refused. A throw leaves used at 0, which no word's size equals, and the isfinite
            // test catches "nan" and "inf".
            if (used != w.size() || !std::isfinite(v)) fail(std::string("'") + w + "' is not a number (" + what + ")");
            return v;
        };
        // A coordinate a float can hold.
        auto coordinate = [&](const std::string& w, const char* what) {
            const double v = number(w, what);
            if (std::fabs(v) > std::numeric_limits<float>::max())
                fail(std::string("'") + w + "' is out of range (" + what + ")");
            return static_cast<float>(v);
        };
        ScriptEvent e;
        e.line = lineNo;
        e.time = number(words[0], "time");
        if (e.time < 0) fail("the time cannot be negative");
        if (words.size() < 2) fail("an event is missing after the time");
        const std::string& kind = words[1];
        if (kind == "touch") {
            if (words.size() != 5 && words.size() != 6) fail("expected: <time> touch <phase> <x> <y> [finger]");
            const std::string& p = words[2];
            if (p == "began") e.phase = TouchPhase::Began;
            else if (p == "moved") e.phase = TouchPhase::Moved;
            else if (p == "stationary") e.phase = TouchPhase::Stationary;
            else if (p == "ended") e.phase = TouchPhase::Ended;
            else fail("unknown touch phase '" + p + "' (began, moved, stationary, ended)");
            e.position = {coordinate(words[3], "x"), coordinate(words[4], "y")};
            if (words.size() == 6) {
                double f = number(words[5], "finger");
                if (f < 0 || f != std::floor(f)) fail("the finger id must be a whole number from 0");
                // Has to precede the cast, which is undefined beyond int's range: 2147483647
                // passes, 2147483648 does not.
                if (f > std::numeric_limits<int>::max()) fail("'" + words[5] + "' is out of range (finger)");
                e.finger = static_cast<int>(f);
            }
            e.kind = ScriptEvent::Kind::Touch;
        } else if (kind == "back" || kind == "pause" || kind == "resume" || kind == "quit") {
            if (words.size() != 2) fail("'" + kind + "' takes no arguments");
            e.kind = kind == "back"    ? ScriptEvent::Kind::Back
                     : kind == "pause" ? ScriptEvent::Kind::Pause
                     : kind == "resume" ? ScriptEvent::Kind::Resume
                                        : ScriptEvent::Kind::Quit;
        } else {
            fail("unknown event '" + kind + "' (touch, back, pause, resume, quit)");
        }
        events.push_back(e);
    }
    // Lines may be written in any order, but StepFrame walks the list once and needs it by time.
    // Stability keeps equal times in script order, so a began and then an ended both at 1.00 stay
    // a press followed by a release.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.fps <= 0) throw std::runtime_error("the frame rate must be positive");
    if (options_.seconds < 0) throw std::runtime_error("the run time cannot be negative");
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::Start() {
    StartOptions start;
    start.firstScene = options_.firstScene;
    start.seeded = options_.seeded;
    start.seed = options_.seed;
    start.screenWidth = options_.screenWidth;
    start.screenHeight = options_.screenHeight;
    driver_ = std::make_unique<FrameDriver>(start);
    driver_->LoadFirstScene();
}

void HeadlessRunner::Apply(const ScriptEvent& e) {
    InputSystem& input = runtime().Get<InputSystem>();
    switch (e.kind) {
        case ScriptEvent::Kind::Touch:
            // A stationary touch has no branch: it parses but sends nothing to the input system.
            if (e.phase == TouchPhase::Began) input.FingerDown(e.finger, e.position);
            else if (e.phase == TouchPhase::Moved) input.FingerMove(e.finger, e.position);
            else if (e.phase == TouchPhase::Ended) input.FingerUp(e.finger, e.position);
            break;
        case ScriptEvent::Kind::Back: driver_->PressBack(); break;
        case ScriptEvent::Kind::Pause:
            if (!paused_) runtime().SendApplicationPause(true);
            paused_ = true;
            break;
        case ScriptEvent::Kind::Resume:
            if (paused_) runtime().SendApplicationPause(false);
            paused_ = false;
            break;
        case ScriptEvent::Kind::Quit: runtime().RequestQuit(); break;
    }
}

// Events due at the start of a frame go in before it runs, so the game sees them in that frame.
// The 1e-9 absorbs the rounding that builds up in clock_: an event at 0.50 still lands on the
// frame whose clock reads a hair under 0.5.
void HeadlessRunner::StepFrame() {
    // A fixed step, never cut: the script's clock and the game's keep together.
    const double dt = 1.0 / options_.fps;
    while (next_ < options_.script.size() && options_.script[next_].time <= clock_ + 1e-9) Apply(options_.script[next_++]);
    if (!paused_) {
        driver_->Step(static_cast<float>(dt), options_.screenWidth, options_.screenHeight);
        if (options_.afterFrame) options_.afterFrame(runtime());
    }
    // Also advances while paused; otherwise a later resume would never come due and Run would not
    // end.
    clock_ += dt;
}

void HeadlessRunner::Finish() {
    if (driver_) runtime().SendApplicationQuit();
}

int HeadlessRunner::Run(std::ostream& out) {
    Start();
    // Half a step of slack keeps rounding in clock_ from adding or losing a frame: 1 second at 60
    // fps stops once clock_ is near 1, after 60 frames, and 0 seconds runs none.
    const double dt = 1.0 / options_.fps;
    while (clock_ + dt * 0.5 < options_.seconds && !runtime().QuitRequested()) StepFrame();
    // Gathered before Finish, so the summary shows the world as the last frame left it; the errors
    // are counted after it, so those logged during the quit notification are included.
    std::vector<std::string> sceneNames;
    for (const auto& s : runtime().Scenes()) sceneNames.push_back(s->Name());
    size_t objects = runtime().ObjectCount();
    double gameTime = runtime().TimeNow();
    Finish();
    int errors = 0;
    for (const auto& l : Debug::Lines())
        if (l.level == Debug::Level::Error) ++errors;
    out << "headless run: " << FramesRun() << " frames, " << std::fixed << std::setprecision(2) << gameTime
        << " s of game time; scenes:";
    for (const auto& n : sceneNames) out << ' ' << n;
    out << "; objects: " << objects << "; log: " << Debug::Lines().size() << " lines, " << errors << " errors\n";
    return 0;
}

}  // namespace engine::run
