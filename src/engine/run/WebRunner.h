#pragma once
// The browser's frame loop (web build only): one engine frame per animation frame of the page,
// drawn into the page's WebGL2 canvas. The page's events become the game's: the first finger on
// the canvas (or the left mouse button) is the game's finger, other fingers are ignored; Escape
// and the browser's back button are the back key; a hidden page pauses the game and a page being
// left quits it. Sound is unlocked by the first gesture the browser accepts for it (browsers
// refuse it before): every touch, click and key tries until the sound runs.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

namespace engine::run {

class FrameDriver;

struct WebOptions {
    std::string firstScene;  ///< empty: the project setting
    std::string canvas = "#canvas";
    /// The canvas gets its CSS size times the device's pixel ratio, capped here: a phone's 3x
    /// screen would triple the pixels to fill for little visible gain.
    double maxPixelRatio = 2.0;
};

class WebRunner {
public:
    explicit WebRunner(WebOptions options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    /// Makes the WebGL2 context, the runtime and the first scene, hooks the page's events and hands
    /// the frames to the browser; returns at once. False (logged) when the page gives no WebGL2.
    bool Start();

    // The page's events (called from the event handlers).
    void FingerDown(double clientX, double clientY, int touchId);
    void FingerMove(double clientX, double clientY, int touchId);
    void FingerUp(double clientX, double clientY, int touchId);
    void Back();
    void KeyChanged(int key, bool down);
    void VisibilityChanged(bool hidden);
    void PageHidden();

    /// One animation frame.
    void Frame();

private:
    void FitCanvas();
    void Quit(const char* why);

    WebOptions options_;
    std::unique_ptr<FrameDriver> driver_;
    Runtime* runtime_ = nullptr;  ///< the driver's
    intptr_t context_ = 0;
    int width_ = 0, height_ = 0;
    /// The touch (or -2 for the mouse) that is the game's finger; -1 when none is down.
    int finger_ = -1;
    bool hidden_ = false, quit_ = false, loggedScene_ = false;
};

}  // namespace engine::run
