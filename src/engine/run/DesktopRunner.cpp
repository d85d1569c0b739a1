/*
 * Runs the game in a desktop window from first scene to quit, on the calling thread. Start options
 * go into a frame driver, which loads the scene and steps the game. Each turn of the loop feeds
 * the window's events to the input system, checks the reasons to stop, then steps one frame and
 * swaps it to the screen. Losing focus suspends the stepping but not the loop.
 */
#include "engine/run/DesktopRunner.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/run/FrameDriver.h"

namespace engine::run {

using platform::DesktopWindow;
using platform::WindowEvent;

// Takes over the window, which must not be null because Run uses it unchecked.
DesktopRunner::DesktopRunner(std::unique_ptr<DesktopWindow> window, DesktopOptions options)
    : window_(std::move(window)), options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() = default;

int DesktopRunner::Run(std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    StartOptions start;
    start.firstScene = options_.firstScene;
    start.seeded = options_.seeded;
    start.seed = options_.seed;
    start.screenWidth = window_->FramebufferWidth();
    start.screenHeight = window_->FramebufferHeight();
    start.draws = true;
    // A player at the window hears the game.
    start.sound = true;
    // The driver is local while the window is a member, so the window outlives everything the
    // driver holds.
    FrameDriver driver(start);
    if (!driver.HasSound()) out << "window run: no sound device; playing silent\n";
    Runtime& rt = driver.runtime();
    Renderer& renderer = *driver.renderer();
    renderer.SetDebugOverlay(options_.debugOverlay);
    driver.LoadFirstScene();

    InputSystem& input = rt.Get<InputSystem>();
    bool background = false, closing = false;
    const Clock::time_point began = Clock::now();
    auto seconds = [began](Clock::time_point t) { return std::chrono::duration<double>(t - began).count(); };
    driver.RestartClock(0);
    while (!closing && !rt.QuitRequested()) {
        // In the background the game is frozen, as on a phone: wait for the window to come back.
        window_->PollEvents(background ? 0.25 : 0);
        // The pointer is finger 0 throughout. A close event only sets a flag, so the rest of the
        // batch is still delivered.
        for (const WindowEvent& e : window_->TakeEvents()) {
            switch (e.kind) {
                case WindowEvent::Kind::FingerDown:
                    input.FingerDown(0, e.position);
                    break;
                case WindowEvent::Kind::FingerMove:
                    input.FingerMove(0, e.position);
                    break;
                case WindowEvent::Kind::FingerUp:
                    input.FingerUp(0, e.position);
                    break;
                case WindowEvent::Kind::KeyDown:
                    input.Key(e.key, true);
                    break;
                case WindowEvent::Kind::KeyUp:
                    input.Key(e.key, false);
                    break;
                case WindowEvent::Kind::FocusLost:
                    // The flag lets a repeated focus event through without a second pause or
                    // resume call.
                    if (!background) rt.SendApplicationPause(true);
                    background = true;
                    break;
                case WindowEvent::Kind::FocusGained:
                    if (background) rt.SendApplicationPause(false);
                    background = false;
                    driver.RestartClock(seconds(Clock::now()));  // the time away is not a frame
                    break;
                case WindowEvent::Kind::Close:
                    closing = true;
                    break;
                case WindowEvent::Kind::ToggleDebugOverlay:
                    renderer.SetDebugOverlay(!renderer.DebugOverlayShown());
                    break;
            }
        }
        if (closing) break;
        // Counted from after the scene load and including time in the background. Testing it
        // before the background check lets an unfocused run end too; zero or less means no limit.
        if (options_.seconds > 0 && seconds(Clock::now()) >= options_.seconds) break;
        if (background) continue;

        const Clock::time_point frameStart = Clock::now();
        const float dt = driver.MeasureFrame(seconds(frameStart));
        const int w = window_->FramebufferWidth(), h = window_->FramebufferHeight();
        if (w <= 0 || h <= 0) continue;  // minimised
        if (!driver.Step(dt, w, h)) break;  // the game quit
        const int vSync = QualitySettings::vSyncCount();
        window_->SetSwapInterval(vSync);
        window_->SwapBuffers();
        // Asked after the swap, so the frame it stops on has already been handed to the window.
        if (options_.stopAfterFrame && options_.stopAfterFrame(rt)) break;
        // Without vertical sync the game's target frame rate paces the loop.
        const int target = Application::targetFrameRate();
        // The deadline counts from the frame's start: at a target of 50 a frame gets 20 ms, so 12
        // ms of work leaves 8 ms of sleep, and an overrun sleeps not at all.
        if (vSync == 0 && target > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
    }
    // Every way out of the loop breaks to here, while the driver and its runtime are still alive.
    rt.SendApplicationQuit();
    out << "window run: " << driver.FramesRun() << " frames\n";
    return 0;
}

}  // namespace engine::run
