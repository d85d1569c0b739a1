#pragma once
// Headless screenshots: at the requested times of a run, the frame just played is drawn offscreen
// and written as a PNG. Plugs into the headless runner's after-frame hook.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Renderer;
class Runtime;
}  // namespace engine

namespace engine::platform {
class OffscreenContext;
}  // namespace engine::platform

namespace engine::run {

struct ScreenshotRequest {
    std::string file;
    double at = 0;  ///< seconds of the run (unscaled game time)
};

class ScreenshotTaker {
public:
    /// Opens the offscreen context; throws std::runtime_error when no EGL device can be opened.
    /// A shot is taken after the frame whose end is nearest its time: `frameTime` is the step.
    ScreenshotTaker(std::vector<ScreenshotRequest> requests, int width, int height, double frameTime);
    ~ScreenshotTaker();

    /// Takes the shots whose time has come; throws std::runtime_error if a file cannot be written.
    void AfterFrame(Runtime& rt);
    /// The shots not taken (the run ended before their time).
    std::vector<ScreenshotRequest> Pending() const;
    int Taken() const { return taken_; }
    /// Draws the developer's read-out (frame time, draw calls, object counts) on the shots.
    void SetDebugOverlay(bool shown);

private:
    std::vector<ScreenshotRequest> requests_;
    std::vector<bool> done_;
    std::unique_ptr<platform::OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
    double halfFrame_ = 0;
    int taken_ = 0;
};

}  // namespace engine::run
