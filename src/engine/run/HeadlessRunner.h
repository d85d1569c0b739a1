#pragma once
// The headless runner: loads the first scene and runs frames at a fixed step for a given time,
// replaying an input script, then sends the quit notification and prints a short summary.
//
// Script lines ("#" starts a comment), times in seconds from the start:
//   0.50 touch began 540 600        (also moved, stationary, ended; an optional finger id follows)
//   1.00 back                       (the back key goes down and comes up a frame later)
//   2.00 pause                      (the app goes to the background; frames stop)
//   2.50 resume
//   9.00 quit
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/run/FrameDriver.h"

namespace engine::run {

struct ScriptEvent {
    enum class Kind { Touch, Back, Pause, Resume, Quit };
    double time = 0;
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    int finger = 0;
    int line = 0;
};

/// Parses a script; throws std::runtime_error naming the line and what is wrong with it.
std::vector<ScriptEvent> ParseInputScript(std::string_view text);

struct HeadlessOptions {
    double seconds = 5.0;
    int fps = 60;
    std::string firstScene;  // empty: the project setting
    std::vector<ScriptEvent> script;
    bool seeded = false;
    uint32_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// Called after every frame (screenshots, bots, tests).
    std::function<void(Runtime&)> afterFrame;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessOptions options);
    ~HeadlessRunner();
    /// Runs the whole session and writes the summary; returns the process exit code.
    int Run(std::ostream& out);

    /// The stepwise form used by tests: start, then frames, then finish.
    void Start();
    void StepFrame();
    void Finish();
    Runtime& runtime() { return driver_->runtime(); }
    double ScriptTime() const { return clock_; }
    bool Paused() const { return paused_; }
    int64_t FramesRun() const { return driver_ ? driver_->FramesRun() : 0; }

private:
    void Apply(const ScriptEvent& e);
    HeadlessOptions options_;
    std::unique_ptr<FrameDriver> driver_;
    size_t next_ = 0;
    double clock_ = 0;
    bool paused_ = false;
};

}  // namespace engine::run
