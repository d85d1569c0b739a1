/*
 * Builds the game from the project settings and the caller's options, then advances it one frame
 * per Step. The constructor stops short of loading a scene, so LoadFirstScene comes before the
 * first Step. A caller on a real clock passes MeasureFrame's result to Step; one with a fixed step
 * passes its own dt.
 */
#include "engine/run/FrameDriver.h"

#include <algorithm>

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

FrameDriver::~FrameDriver() = default;

void FrameDriver::LoadFirstScene() { runtime_->LoadScene(firstScene_); }

float FrameDriver::MeasureFrame(double nowSeconds) {
    // A clock that went backwards gives 0 and a 2 second stall gives 1/3. lastFrame_ starts at 0,
    // so without RestartClock a first reading of 50 also gives 1/3.
    const float dt = std::clamp(static_cast<float>(nowSeconds - lastFrame_), 0.0f, kLongestFrame);
    lastFrame_ = nowSeconds;
    return dt;
}

void FrameDriver::PressBack() {
    runtime_->Get<InputSystem>().Key(KeyCode::Escape, true);
    backHeld_ = true;
}

bool FrameDriver::Step(float dt, int width, int height) {
    runtime_->SetScreenSize(width, height);
    runtime_->FrameOrQuit(dt);  // an error escaping the frame still saves, then goes on up
    ++frames_;
    // Ahead of the quit test, so Escape is let go even in the frame that quits.
    if (backHeld_) {
        backHeld_ = false;
        runtime_->Get<InputSystem>().Key(KeyCode::Escape, false);
    }
    if (runtime_->QuitRequested()) return false;
    if (renderer_) renderer_->Render(width, height, 0);
    return true;
}

}  // namespace engine::run
