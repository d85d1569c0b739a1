#include "engine/run/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/platform/AudioOutput.h"
#include "engine/render/Renderer.h"

namespace engine::run {

using platform::AudioOutput;
using platform::DesktopWindow;
using platform::WindowEvent;

DesktopRunner::DesktopRunner(std::unique_ptr<DesktopWindow> window, DesktopOptions options)
    : window_(std::move(window)), options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() = default;

int DesktopRunner::Run(std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    ProjectSettings settings = ProjectSettings::Load();
    if (options_.seeded) Random::InitState(options_.seed);
    RuntimeOptions ro;
    ro.fixedDeltaTime = settings.fixedDeltaTime;
    ro.screenWidth = window_->FramebufferWidth();
    ro.screenHeight = window_->FramebufferHeight();
    // A player at the window hears the game: the sound device opens before the first scene, so
    // its sounds on awake are heard too (without a device the game plays silent).
    if (!AudioOutput::Shared()) out << "window run: no sound device; playing silent\n";
    Runtime rt(ro);
    Renderer renderer;
    renderer.SetDebugOverlay(options_.debugOverlay);
    rt.LoadScene(options_.firstScene.empty() ? settings.firstScene : options_.firstScene);

    InputSystem& input = rt.Get<InputSystem>();
    bool background = false, closing = false;
    int64_t frames = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!closing && !rt.QuitRequested()) {
        // In the background the game is frozen, as on a phone: wait for the window to come back.
        window_->PollEvents(background ? 0.25 : 0);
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
                    if (!background) rt.SendApplicationPause(true);
                    background = true;
                    break;
                case WindowEvent::Kind::FocusGained:
                    if (background) rt.SendApplicationPause(false);
                    background = false;
                    last = Clock::now();  // the time away is not a frame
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
        if (options_.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options_.seconds)
            break;
        if (background) continue;

        const Clock::time_point frameStart = Clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        dt = std::clamp(dt, 0.0f, 1.0f / 3.0f);
        const int w = window_->FramebufferWidth(), h = window_->FramebufferHeight();
        if (w <= 0 || h <= 0) continue;  // minimised
        rt.SetScreenSize(w, h);
        rt.Frame(dt);
        ++frames;
        renderer.Render(w, h, 0);
        const int vSync = QualitySettings::vSyncCount();
        window_->SetSwapInterval(vSync);
        window_->SwapBuffers();
        // Without vertical sync the game's target frame rate paces the loop.
        const int target = Application::targetFrameRate();
        if (vSync == 0 && target > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
    }
    rt.SendApplicationQuit();
    out << "window run: " << frames << " frames\n";
    return 0;
}

}  // namespace engine::run
