#pragma once
// The desktop's frame loop: window events into input and application notifications, one engine
// frame of the measured time, drawing, and the frame pacing that the game asks for (vertical sync
// count, else the target frame rate).
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/DesktopWindow.h"

namespace engine {
class Runtime;
}

namespace engine::run {

struct DesktopOptions {
    std::string firstScene;  // empty: the project setting
    bool seeded = false;
    uint32_t seed = 0;
    /// Stop after this much time (0: until the window is closed or the game quits).
    double seconds = 0;
    /// Start with the frame-time and draw-call read-out shown (F3 toggles it).
    bool debugOverlay = false;
    /// Asked after every frame that was drawn and shown in the window; true ends the run there.
    std::function<bool(Runtime&)> stopAfterFrame;
};

class DesktopRunner {
public:
    DesktopRunner(std::unique_ptr<platform::DesktopWindow> window, DesktopOptions options);
    ~DesktopRunner();
    /// Plays until the window closes or the game quits; returns the process exit code.
    int Run(std::ostream& out);

private:
    std::unique_ptr<platform::DesktopWindow> window_;
    DesktopOptions options_;
};

}  // namespace engine::run
