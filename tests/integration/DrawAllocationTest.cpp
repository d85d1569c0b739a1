// Drawing a frame of level 30 in play (the road, the rider's stack, blob shadows, skid marks,
// particles, bloom, the HUD over them) takes nothing from the heap once the renderer has seen the
// level: its lists, and the interface's list of what it draws, are kept from frame to frame. The
// GL driver's own memory is not counted (it does not go through operator new).
#include <gtest/gtest.h>

#include "AutoplayBot.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "flow/GameController.h"
#include "integration/LevelRun.h"
#include "support/AllocationCounter.h"

TEST(DrawAllocation, AFrameOfLevelThirtyInPlayAllocatesNothing) {
    constexpr int W = 270, H = 480;
    std::string why;
    auto context = engine::platform::OffscreenContext::Create(W, H, &why);
    if (!context) GTEST_SKIP() << "no EGL device to draw with: " << why;
    AutoplayBot bot;
    engine::Renderer renderer;
    long allocations = -1;
    int meshes = 0, uiItems = 0, frames = 0;
    testing_support::PlayLevel(
        30,
        [&](engine::Runtime& rt, double) {
            bot.Step(rt);
            GameController* game = GameController::Instance();
            if (allocations >= 0 || !game || game->state != GameState::Playing || ++frames < 240) return;
            for (int quality : {1, 2}) {
                engine::QualitySettings::SetQualityLevel(quality);
                for (int i = 0; i < 3; ++i) renderer.Render(W, H, context->Framebuffer());
            }
            testing_support::AllocationScope scope;
            for (int quality : {1, 2}) {
                engine::QualitySettings::SetQualityLevel(quality);
                for (int i = 0; i < 3; ++i) renderer.Render(W, H, context->Framebuffer());
            }
            allocations = scope.Count();
            meshes = renderer.LastFrame().meshInstances;
            uiItems = renderer.LastFrame().uiItems;
        },
        12);
    ASSERT_GE(allocations, 0) << "the run never got under way";
    EXPECT_GT(meshes, 50) << "the road and what is on it were drawn";
    EXPECT_GT(uiItems, 3) << "the HUD was drawn over it";
    EXPECT_EQ(allocations, 0);
}
