// The human model's sight of movers: what it foresees comes from what it saw, never from the
// movers' settings. Each prop here carries a mover whose settings say one thing while the prop
// is moved by hand in another way, sighted every frame as the model sights what is on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SeenMotion.h"
#include "engine/physics/BoxCollider.h"
#include "player/Movement.h"
#include "support/EngineTest.h"

using engine::Vector3;

namespace {

class SeenMotionTest : public testing_support::EngineTest {
protected:
    // A box with a mover that lies: a fast spin of a second a turn, or a slide of 0.3 units; the
    // mover is switched off, so only the hand moves the box.
    engine::BoxCollider* Prop(Vector3 size, Tessaly::MovementType says) {
        engine::GameObject* go = rt->CreateObject("Prop");
        go->SetActive(false);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        auto* mover = go->AddComponent<Tessaly::Movement>();
        mover->movementType = says;
        mover->duration = 1;
        mover->range = {0, 0.3f};
        mover->SetEnabled(false);
        go->SetActive(true);
        return box;
    }
    // Moves the prop by `place(t)` for `seconds` at 60 frames a second, sighting it every frame.
    void Watch(engine::BoxCollider& box, double from, double seconds,
               const std::function<void(engine::Transform&, double)>& place) {
        for (int k = 0; k <= static_cast<int>(seconds * 60); ++k) {
            const double t = from + k / 60.0;
            place(box.transform(), t);
            sight.Observe(box, t);
        }
    }
    SeenMotion sight;
};

// Where a slide of the hand stands at time t: between x = -1 and x = 2 at 1.5 units a second,
// starting at -1 toward 2 (a whole cycle of 4 seconds).
float SlideX(double t) {
    const double phase = std::fmod(t, 4.0);
    return static_cast<float>(phase < 2 ? -1 + 1.5 * phase : 2 - 1.5 * (phase - 2));
}

}  // namespace

TEST_F(SeenMotionTest, ASpinIsForeseenAtTheRateSeenNotTheRateItsMoverSays) {
    // A bar turning a quarter turn a second about a point 3 units to its left; its mover says a
    // whole turn a second about its own centre.
    auto* bar = Prop({2, 1, 0.5f}, Tessaly::MovementType::Rotation);
    const Vector3 centre{-3, 0, 10};
    auto place = [&](engine::Transform& t, double time) {
        const float a = static_cast<float>(time * 1.5707963);
        t.SetPosition(centre + Vector3{3 * std::cos(a), 0, 3 * std::sin(a)});
        t.SetRotation(engine::Quaternion::Euler({0, -a * 57.29578f, 0}));  // turning with it
    };
    EXPECT_FALSE(sight.IsMoving(*bar)) << "never seen";
    Watch(*bar, 0, 0.5, place);
    EXPECT_TRUE(sight.IsMoving(*bar));
    const SeenMotion::Learnt learnt = sight.What(*bar);
    EXPECT_TRUE(learnt.turning);
    EXPECT_NEAR(learnt.turnRate, 1.5707963f, 0.01f);
    EXPECT_NEAR(learnt.turnCentre.x, centre.x, 0.02f);
    EXPECT_NEAR(learnt.turnCentre.z, centre.z, 0.02f);
    for (float ahead : {0.25f, 0.5f}) {
        const MoverSight::Footprint f = sight.At(*bar, ahead);
        place(bar->transform(), 0.5 + ahead);
        const MoverSight::Footprint real = MoverSight::Footprint::Of(*bar);
        EXPECT_NEAR(f.center.x, real.center.x, 0.03f) << ahead;
        EXPECT_NEAR(f.center.z, real.center.z, 0.03f) << ahead;
        EXPECT_NEAR(std::abs(f.axisX.x * real.axisX.x + f.axisX.z * real.axisX.z), 1.0f, 1e-3f) << ahead;
    }
}

TEST_F(SeenMotionTest, ASlideLearnsItsSpeedThenItsEndsThenItsPeriod) {
    // The hand slides it 3 units at 1.5 units a second; its mover says 0.3 units in a second.
    auto* block = Prop({1, 1, 1}, Tessaly::MovementType::PingPong);
    auto place = [](engine::Transform& t, double time) { t.SetPosition({SlideX(time), 0, 20}); };
    auto expectForecast = [&](double now, float ahead, float tolerance, const char* when) {
        const float x = sight.At(*block, ahead).center.x;
        EXPECT_NEAR(x, SlideX(now + ahead), tolerance) << when << ", " << ahead << " s ahead";
    };

    Watch(*block, 0, 0.5, place);  // on its way out, no end seen yet
    SeenMotion::Learnt l = sight.What(*block);
    EXPECT_TRUE(l.sliding);
    EXPECT_NEAR(l.speed, 1.5f, 0.01f);
    EXPECT_EQ(l.ends, 0);
    expectForecast(0.5, 0.5f, 0.02f, "before any end");
    // Not knowing the far end, it takes the slide to go on past it.
    Watch(*block, 0.5 + 1 / 60.0, 1.0, place);
    EXPECT_NEAR(sight.At(*block, 1.0f).center.x, SlideX(1.5) + 1.5f, 0.05f);

    Watch(*block, 1.5 + 1 / 60.0, 1.5, place);  // past the turn at 2 (t = 2 s)
    l = sight.What(*block);
    EXPECT_EQ(l.ends, 1);
    EXPECT_NEAR(l.speed, -1.5f, 0.01f);
    Watch(*block, 3.0 + 1 / 60.0, 2.0, place);  // past the turn at -1 (t = 4 s)
    EXPECT_EQ(sight.What(*block).ends, 2);
    // Heading back toward 2 with both ends known: the bounce there is foreseen.
    expectForecast(5.0, 1.5f, 0.05f, "both ends known");

    Watch(*block, 5.0 + 1 / 60.0, 1.5, place);  // past the second turn at 2 (t = 6 s)
    l = sight.What(*block);
    EXPECT_NEAR(l.period, 4.0, 0.05);
    // With a whole cycle seen, any moment within the next cycle is foreseen as it was seen.
    for (float ahead : {0.3f, 1.0f, 2.5f}) expectForecast(6.5, ahead, 0.05f, "a cycle seen");
}

TEST_F(SeenMotionTest, WhatStandsStillOrWasForgottenIsNotAMover) {
    auto* wall = Prop({3, 2, 1}, Tessaly::MovementType::Rotation);
    wall->transform().SetPosition({0, 0, 5});
    Watch(*wall, 0, 1.0, [](engine::Transform&, double) {});
    EXPECT_FALSE(sight.IsMoving(*wall)) << "its mover says it spins, but it was never seen to";
    EXPECT_NEAR(sight.At(*wall, 1.0f).center.z, 5.0f, 1e-4f);

    auto* block = Prop({1, 1, 1}, Tessaly::MovementType::PingPong);
    Watch(*block, 1.0, 0.3, [](engine::Transform& t, double time) { t.SetPosition({SlideX(time), 0, 20}); });
    EXPECT_TRUE(sight.IsMoving(*block));
    sight.Observe(*wall, 4.0);  // three seconds on, only the wall is in view
    sight.Forget(2.0);
    EXPECT_FALSE(sight.IsMoving(*block)) << "out of view for long, it is a stranger again";
    sight.Clear();
    EXPECT_FALSE(sight.What(*wall).seen);
}
