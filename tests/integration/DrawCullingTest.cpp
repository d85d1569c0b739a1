// While level 30 is played (the stack carried along, cubes picked up and knocked off, coins
// pulled in and pooled, motions waking ahead), the renderers the drawing finds square by square
// are exactly those a walk of every renderer finds, from the main camera and from further down
// the road.
#include <gtest/gtest.h>

#include <vector>

#include "AutoplayBot.h"
#include "core/GameState.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGrid.h"
#include "engine/render/RenderWorld.h"
#include "flow/GameController.h"
#include "integration/LevelRun.h"

TEST(DrawCulling, TheSquaresFindWhatAWalkOfEveryRendererFindsThroughARun) {
    AutoplayBot bot;
    int frames = 0, checks = 0, mismatches = 0;
    size_t seenAtMost = 0;
    testing_support::PlayLevel(
        30,
        [&](engine::Runtime& rt, double) {
            bot.Step(rt);
            GameController* game = GameController::Instance();
            engine::Camera* cam = engine::Camera::main();
            if (!game || game->state != GameState::Playing || !cam || ++frames % 15 != 0) return;
            auto& world = rt.Get<engine::RenderWorld>();
            const engine::Matrix4x4 proj = engine::Matrix4x4::Perspective(cam->fieldOfView, 9.0f / 16.0f,
                                                                          cam->nearClipPlane, cam->farClipPlane);
            const engine::Matrix4x4 toCamera = cam->WorldToCameraMatrix();
            const engine::Vector3 eye = cam->transform().Position();
            // The camera where it is, then as if it were 60 and 200 units further on.
            for (float ahead : {0.0f, 60.0f, 200.0f}) {
                const engine::Matrix4x4 shift = engine::Matrix4x4::TRS({0, 0, -ahead}, {}, {1, 1, 1});
                engine::Renderer::View v;
                v.Set(proj * toCamera * shift, eye + engine::Vector3{0, 0, ahead}, rt.ActiveScene()->Settings());
                std::vector<const engine::MeshRenderer*> filed, all;
                world.Grid().Visible(v, filed);
                for (const engine::MeshRenderer* r : world.Renderers())
                    if (v.Sees(engine::RenderGrid::ReachOf(*r))) all.push_back(r);
                ++checks;
                if (filed != all) ++mismatches;
                seenAtMost = std::max(seenAtMost, all.size());
            }
        },
        12);
    EXPECT_GT(checks, 60) << "the run went on long enough to be looked at";
    EXPECT_GT(seenAtMost, 20u) << "the views saw the road";
    EXPECT_EQ(mismatches, 0) << "of " << checks << " views";
}
