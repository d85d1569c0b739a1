/*
 * Builds the game's runtime and optional renderer, then advances them one frame at a time. A
 * caller loads the first scene, turns its clock into a step with MeasureFrame and passes that to
 * Step, which runs the game, draws, and hands the frame's start time to WatchFrame. WatchFrame
 * uses the measured cost to adjust quality for later frames.
 */
#include "engine/run/FrameDriver.h"

#include <algorithm>
#include <chrono>

#include "engine/AdaptiveQuality.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/platform/AudioOutput.h"
#include "engine/render/Renderer.h"

namespace engine::run {

FrameDriver::FrameDriver(StartOptions options) {
    ProjectSettings settings = ProjectSettings::Load();
    if (options.seeded) Random::InitState(options.seed);
    firstScene_ = options.firstScene.empty() ? settings.firstScene : options.firstScene;
    if (options.sound) hasSound_ = platform::AudioOutput::Shared() != nullptr;
    RuntimeOptions ro;
    ro.fixedDeltaTime = settings.fixedDeltaTime;
    ro.screenWidth = options.screenWidth;
    ro.screenHeight = options.screenHeight;
    runtime_ = std::make_unique<Runtime>(ro);
    if (options.draws) renderer_ = std::make_unique<Renderer>();
}

// Defined here, where the types held by unique_ptr are complete; the header only forward-declares
// them.
FrameDriver::~FrameDriver() = default;

void FrameDriver::LoadFirstScene() { runtime_->LoadScene(firstScene_); }

float FrameDriver::MeasureFrame(double nowSeconds) {
    // A clock that steps back gives 0. Going from 12.0 to 12.5 gives 1/3, and the remaining time
    // is dropped, since lastFrame_ still moves to 12.5.
    const float dt = std::clamp(static_cast<float>(nowSeconds - lastFrame_), 0.0f, kLongestFrame);
    lastFrame_ = nowSeconds;
    return dt;
}

void FrameDriver::PressBack() {
    runtime_->Get<InputSystem>().Key(KeyCode::Escape, true);
    backHeld_ = true;
}

bool FrameDriver::Step(float dt, int width, int height) {
    const auto started = std::chrono::steady_clock::now();
    runtime_->SetScreenSize(width, height);
    runtime_->FrameOrQuit(dt);  // an error escaping the frame still saves, then goes on up
    ++frames_;
    // Released only after the frame has run, and before the quit check, so a quitting frame lets
    // go of the key too.
    if (backHeld_) {
        backHeld_ = false;
        runtime_->Get<InputSystem>().Key(KeyCode::Escape, false);
    }
    if (runtime_->QuitRequested()) return false;
    if (renderer_) {
        renderer_->Render(width, height, 0);
        WatchFrame(started);
    }
    return true;
}

void FrameDriver::WatchFrame(std::chrono::steady_clock::time_point started) {
    if (!QualitySettings::adaptive()) {
        // The player picked a quality: it holds, at the screen's full resolution.
        if (adaptive_) {
            adaptive_.reset();
            renderer_->SetWorldScale(1);
        }
        return;
    }
    // Made on the first adaptive frame, starting from the current quality level with a budget of
    // about 16.67 ms.
    if (!adaptive_) adaptive_ = std::make_unique<AdaptiveQuality>(1000.0 / 60.0, QualitySettings::GetQualityLevel());
    if (!QualitySettings::inPlay()) {
        adaptive_->Restart();
        return;
    }
    // The whole frame, its drawing done (a software renderer draws when it is waited for).
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!adaptive_->Feed(ms)) return;
    AdaptiveQuality::Apply(adaptive_->Current(), renderer_.get());
    Debug::Log("Adaptive quality: " + adaptive_->LastChange());
}

}  // namespace engine::run
