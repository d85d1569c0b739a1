// Pins the look of the real scenes: frames of a scripted, seeded run of level 1 at 270 x 480 (the
// main menu after the loading screen, the rider mid-run with the HUD, the win result panel once
// the test interstitial is closed) against tests/golden/run_*.png, with the showcase's tolerance.
// The mid-run frame also keeps the play scene within the draw-call budget.
//
// After a deliberate change of the look, write the new pictures and commit them:
//   PENDLOW_UPDATE_GOLDEN=1 build/pendlow_tests --gtest_filter='GoldenRun*'
#include <gtest/gtest.h>

#include "flow/GameController.h"
#include "engine/Application.h"
#include "engine/ui/RectTransform.h"
#include "ui/GameOver.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "support/GoldenImage.h"
#include "ui/UIController.h"

using namespace engine;

namespace {

constexpr int W = 270, H = 480;
void Check(const platform::Image& frame, const std::string& name) { testing_support::ExpectMatchesGolden(frame, name); }

}  // namespace

TEST(GoldenRun, MenuRunAndResultOfLevelOneMatchThePinnedPictures) {
    std::string why;
    auto context = platform::OffscreenContext::Create(W, H, &why);
    if (!context) GTEST_SKIP() << "no EGL device to draw with: " << why;
    QualitySettings::SetQualityLevel(2);
    run::HeadlessOptions o;
    o.seconds = 40;
    o.seeded = true;
    o.seed = 7;
    o.screenWidth = W;
    o.screenHeight = H;
    // Start, steer right and back; close the interstitial over the result panel (its close
    // button is at 965 1805 on 1080 x 1920).
    o.script = run::ParseInputScript(
        "3.0 touch began 135 150\n3.3 touch moved 150 150\n3.8 touch moved 130 150\n6.0 touch ended 130 150\n"
        "29.0 touch began 241 451\n29.1 touch ended 241 451\n");
    run::HeadlessRunner runner(o);
    runner.Start();
    Renderer renderer;
    auto drawAt = [&](double t) {
        while (runner.ScriptTime() < t - 1e-6) runner.StepFrame();
        renderer.Render(W, H, context->Framebuffer());
        return context->ReadPixels();
    };
    const platform::Image menu = drawAt(2.9);
    ASSERT_NE(UIController::Instance(), nullptr);
    EXPECT_TRUE(UIController::Instance()->mainMenu->gameObject().ActiveInHierarchy());
    Check(menu, "run_menu");

    const platform::Image mid = drawAt(5.0);
    EXPECT_EQ(GameController::Instance()->state, GameState::Playing);
    EXPECT_TRUE(UIController::Instance()->playMenu->gameObject().ActiveInHierarchy());
    const Renderer::Stats& s = renderer.LastFrame();
    EXPECT_GT(s.meshInstances, 30) << "the road ahead and what is on it (what is out of view is left out)";
    EXPECT_GT(s.uiItems, 3) << "the HUD is showing";
    EXPECT_LE(s.drawCalls, 16);
    Check(mid, "run_mid");

    const platform::Image result = drawAt(29.6);
    EXPECT_EQ(GameController::Instance()->state, GameState::Finish);
    EXPECT_TRUE(UIController::Instance()->gameOver->gameObject().ActiveInHierarchy());
    Check(result, "run_result");
    runner.Finish();
}
