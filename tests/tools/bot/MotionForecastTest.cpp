// The bot's forecast of moving props against where they really are: in a real run of a level
// with every kind of mover (spinning bars, saws, rams, blocks circling the start), each moving
// collider's forecast for half a second ahead is taken, and half a second later the collider
// must stand there. Props are forecast from where a player could see them (within the fog's end):
// farther down the road their motions rest, unseen, and are not what the bot steers by.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "AutoplayBot.h"
#include "MotionForecast.h"
#include "flow/GameController.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "integration/LevelRun.h"
#include "player/CircleMove.h"
#include "player/Movement.h"

namespace {

// The first shipped level with every kind of mover (a circling block, a slide or a push, a
// spinning bar) and no cube rings, whose cubes leave the ring when the rider takes them.
int LevelWithEveryMover() {
    for (int n = 1;; ++n) {
        std::ifstream in(std::filesystem::path(engine::Resources::Root()) / "Lvl" / ("lvl_" + std::to_string(n) + ".json"));
        if (!in) return 0;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const bool slide = s.find("\"Trap_Slide ") != std::string::npos || s.find("\"Trap_Push ") != std::string::npos;
        if (s.find("\"Circle") != std::string::npos && slide && s.find("\"Trap ") != std::string::npos &&
            s.find("Group_1") == std::string::npos)
            return n;
    }
}

struct Pending {
    engine::Ref<engine::Collider> collider;
    MotionForecast::Footprint expected;
    double due = 0;
};

}  // namespace

TEST(MotionForecast, MovingPropsStandWhereTheyWereForecast) {
    constexpr double kAhead = 0.5;
    AutoplayBot bot;
    MotionForecast forecast;
    std::vector<Pending> pending;
    int checked = 0, kinds = 0;
    bool circle = false, slide = false, spin = false;
    const int level = LevelWithEveryMover();
    ASSERT_GT(level, 0) << "no shipped level has every kind of mover";
    auto run = testing_support::PlayLevel(level, [&](engine::Runtime& rt, double now) {
        bot.Step(rt);
        GameController* gc = GameController::Instance();
        if (!gc) return;
        std::vector<engine::Collider*> colliders;
        gc->obstacleGroup->gameObject().GetComponentsInChildren(colliders);
        for (engine::Collider* c : colliders)
            if (MotionForecast::Moves(*c)) forecast.Observe(*c);
        if (gc->state != GameState::Playing) return;
        for (auto it = pending.begin(); it != pending.end();) {
            if (now + 1e-6 < it->due) {
                ++it;
                continue;
            }
            if (it->collider) {
                const MotionForecast::Footprint actual = forecast.At(*it->collider, 0);
                EXPECT_NEAR(actual.center.x, it->expected.center.x, 0.15) << it->collider->gameObject().Name();
                EXPECT_NEAR(actual.center.z, it->expected.center.z, 0.15) << it->collider->gameObject().Name();
                // The same box up to its symmetry: its axes agree but for their sign.
                EXPECT_NEAR(std::abs(actual.axisX.x * it->expected.axisX.x + actual.axisX.z * it->expected.axisX.z), 1.0,
                            0.02)
                    << it->collider->gameObject().Name();
                ++checked;
            }
            it = pending.erase(it);
        }
        // A fresh forecast every quarter second, after the movers have been seen moving.
        if (static_cast<int>(now * 60) % 15 != 0) return;
        const engine::Camera* eye = engine::Camera::main();
        const float sight = rt.ActiveScene()->Settings().fogEnd;
        for (engine::Collider* c : colliders) {
            if (!MotionForecast::Moves(*c)) continue;
            if (!eye || (c->transform().Position() - eye->transform().Position()).Magnitude() > sight) continue;
            pending.push_back({engine::Ref<engine::Collider>(c), forecast.At(*c, kAhead), now + kAhead});
            const auto* mover = c->gameObject().GetComponentInParent<Tessaly::Movement>();
            circle |= c->gameObject().GetComponentInParent<CircleMove>() != nullptr;
            slide |= mover && mover->movementType != Tessaly::MovementType::Rotation;
            spin |= mover && mover->movementType == Tessaly::MovementType::Rotation;
        }
    });
    kinds = circle + slide + spin;
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(kinds, 3) << "circling, sliding and spinning props were all forecast";
    EXPECT_GT(checked, 50);
}
