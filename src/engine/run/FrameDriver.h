#pragma once
// What every runner (the window, the browser page, the headless run) does the same way: the
// start-up (the project settings, the runtime, the renderer, the first scene) and one step of the
// game (the screen's size, one engine frame, the drawing, and the back key let go after the frame
// that saw it pressed). A runner keeps what is its own: where the frames and their times come from
// and where the player's input goes in.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AdaptiveQuality;
class Renderer;
class Runtime;
}  // namespace engine

namespace engine::run {

struct StartOptions {
    std::string firstScene;  ///< empty: the project setting
    bool seeded = false;
    uint32_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// Draws every frame on the GL context that is current (the window's, the page's canvas).
    bool draws = false;
    /// Opens the sound device before the runtime, so the first scene's sounds on awake are heard
    /// (without a device the game plays silent).
    bool sound = false;
};

class FrameDriver {
public:
    /// The longest frame a measured clock hands the game: after a stall (a slow load, the phone
    /// busy elsewhere) the game plays on from where it was instead of leaping ahead.
    static constexpr float kLongestFrame = 1.0f / 3.0f;

    /// Reads the project settings, seeds the random generator, opens the sound device when asked,
    /// and makes the runtime, then the renderer when the game draws. Options applied before this
    /// (quality, data folder, services) are in the world the runtime takes over.
    explicit FrameDriver(StartOptions options);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// The first scene: the one asked for, else the project setting.
    const std::string& FirstScene() const { return firstScene_; }
    /// Loads the first scene; throws LoadError when it cannot be read.
    void LoadFirstScene();

    /// The time since the last measured frame (seconds on any steady clock), cut to kLongestFrame.
    float MeasureFrame(double nowSeconds);
    /// Starts measuring afresh: the time spent in the background is not a frame.
    void RestartClock(double nowSeconds) { lastFrame_ = nowSeconds; }

    /// Presses the back key for the next frame; it is let go after that frame.
    void PressBack();
    /// One frame of `dt` seconds on a screen of the given size, drawn unless the game asked to quit
    /// in it. False when the game asked to quit.
    bool Step(float dt, int width, int height);

    Runtime& runtime() { return *runtime_; }
    /// Null when the game does not draw.
    Renderer* renderer() { return renderer_.get(); }
    bool HasSound() const { return hasSound_; }
    int64_t FramesRun() const { return frames_; }

    /// The adaptive quality while it is on (null when the player picked a quality).
    const AdaptiveQuality* Adaptive() const { return adaptive_.get(); }

private:
    // Feeds the frame's time to the adaptive quality while it is on and the game is in play.
    void WatchFrame(std::chrono::steady_clock::time_point started);

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AdaptiveQuality> adaptive_;
    std::string firstScene_;
    double lastFrame_ = 0;
    int64_t frames_ = 0;
    bool hasSound_ = false;
    bool backHeld_ = false;
};

}  // namespace engine::run
