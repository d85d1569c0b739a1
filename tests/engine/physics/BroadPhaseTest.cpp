#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/SpatialGrid.h"
#include "support/AllocationCounter.h"

using engine::Vector3;
using testing_support::ContactLog;
using testing_support::PhysicsTest;
using Lines = std::vector<std::string>;

// The grid hands back what shares cells with a query, once each; large and broken bounds go on
// the list every query reads instead of into thousands of cells.
TEST(SpatialGrid, QueriesSeeWhatSharesTheirCells) {
    engine::SpatialGrid grid(4.0f);
    grid.Place(0, engine::Bounds({0, 0, 0}, {1, 1, 1}));
    grid.Place(1, engine::Bounds({0, 0, 50}, {1, 1, 1}));
    grid.Place(2, engine::Bounds({0, 0, 0}, {10, 1, 2000}));  // a long road
    float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Place(3, engine::Bounds({nan, 0, 0}, {1, 1, 1}));
    grid.Place(4, engine::Bounds({3, 0, 0}, {3, 1, 1}));  // spans the cell border at x = 4
    auto seen = [&](engine::Bounds b) {
        std::vector<int> ids;
        grid.Query(b, [&](int id) { ids.push_back(id); });
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(seen(engine::Bounds({1, 0, 1}, {0.5f, 0.5f, 0.5f})), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(seen(engine::Bounds({5, 0, 0}, {0.5f, 0.5f, 0.5f})), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(seen(engine::Bounds({0, 0, 50}, {1, 1, 1})), (std::vector<int>{1, 2, 3}));
    grid.Place(1, engine::Bounds({0, 0, 1}, {1, 1, 1}));
    grid.Remove(2);
    grid.Remove(3);
    EXPECT_EQ(seen(engine::Bounds({0, 0, 50}, {1, 1, 1})), (std::vector<int>{}));
    EXPECT_EQ(seen(engine::Bounds({1, 0, 1}, {0.5f, 0.5f, 0.5f})), (std::vector<int>{0, 1, 4}));
    EXPECT_FALSE(grid.Contains(2));
}

// A level of a thousand resting colliders with the rider (and its magnet detector) running
// through it and a few thrown cubes landing: each step tests only the pairs near a mover, far
// from a test of every pair, and no coin on the rider's line is missed. Once running, a step
// allocates nothing.
TEST_F(PhysicsTest, AThousandCollidersCostOnlyWhatTheMoversMeet) {
    for (int i = 0; i < 100; ++i) {
        auto* road = Make("Road", {0, -0.5f, i * 4.0f + 2}, false);
        road->size = {5, 1, 4};
    }
    int coinsOnLine = 0;
    for (int i = 0; i < 300; ++i) {
        for (int x = -1; x <= 1; ++x) {
            auto* coin = Make<engine::SphereCollider>("Coin", {x * 1.5f, 0.5f, i * 1.3f + 5}, true);
            coin->radius = 0.3f;
            if (x == 0 && i * 1.3f + 5 < 150) ++coinsOnLine;
        }
    }
    PhysicsStep();
    EXPECT_EQ(World().LastStep().colliders, 1000);
    EXPECT_EQ(World().LastStep().narrowPhaseTests, 0);  // the track never touches itself
    EXPECT_EQ(World().LastStep().contacts, 0);

    auto* rider = MakeMover<engine::CapsuleCollider>("Rider", {0, 0.5f, 0}, false);
    ContactLog* riderLog = Log(*rider);
    auto* detector = Make<engine::SphereCollider>("Detector", {0, 0.5f, 0}, true, &rider->transform());
    detector->radius = 4;
    for (int i = 0; i < 3; ++i) {
        auto* cube = Make("Cube", {1.5f * (i - 1), 3, 20.0f + i}, false);
        cube->gameObject().AddComponent<engine::Rigidbody>()->mass = 3;
    }
    int most = 0;
    long allocations = 0;
    for (int k = 0; k < 375; ++k) {  // 150 units at 20 units per second
        rider->transform().SetPosition({0, 0.5f, 0.4f * k});
        if (k < 50) {
            PhysicsStep();
        } else {
            testing_support::AllocationScope scope;
            World().FixedStep(rt->FixedDeltaTime());
            allocations += scope.Count();
        }
        most = std::max(most, World().LastStep().narrowPhaseTests);
    }
    EXPECT_EQ(World().LastStep().moving, 5);
    EXPECT_GT(most, 10);
    EXPECT_LT(most, 80);  // against 500 000 pairs for all pairs, 5 000 for every mover against all
    int coinBegins = 0;
    for (const auto& e : riderLog->entries) coinBegins += e.what == "+Coin";
    EXPECT_EQ(coinBegins, coinsOnLine);
    EXPECT_EQ(allocations, 0);
}

// Resting colliders are read once and again only when their objects move: a step of a level at
// rest reads the movers alone, a track piece moved through its parent is read once more, and a
// resting cube put under the rider starts moving with it. Contacts follow all of it.
TEST_F(PhysicsTest, RestingCollidersAreReadOnlyWhenTheyMove) {
    engine::GameObject* track = engine::GameObject::Create("Track");
    for (int i = 0; i < 200; ++i) Make("Piece", {0, 0, 3.0f * i}, true, &track->transform());
    auto* rider = MakeMover("Rider", {0, 10, 0}, false);
    auto* cube = Make("Cube", {5, 0, 0}, true);
    ContactLog* riderLog = Log(*rider);
    PhysicsStep();
    EXPECT_EQ(World().LastStep().refiled, 202);
    PhysicsStep();
    EXPECT_EQ(World().LastStep().refiled, 1);  // the rider

    // The whole track comes down under the rider: each piece is read again, once.
    track->transform().SetPosition({0, 10, 0});
    PhysicsStep();
    EXPECT_EQ(World().LastStep().refiled, 201);
    EXPECT_TRUE(World().InContact(*rider, *track->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()));
    PhysicsStep();
    EXPECT_EQ(World().LastStep().refiled, 1);

    // Put under the rider, the cube moves with it and meets what the rider meets.
    cube->transform().SetParent(&rider->transform(), false);
    cube->transform().SetLocalPosition({0, 0, 6});
    PhysicsStep();
    EXPECT_EQ(World().LastStep().moving, 2);
    EXPECT_TRUE(World().InContact(*cube, *track->transform().GetChild(2)->gameObject().GetComponent<engine::BoxCollider>()));
    rider->transform().SetPosition({50, 10, 300});
    PhysicsStep();
    EXPECT_EQ(World().LastStep().refiled, 2);
    EXPECT_FALSE(World().InContact(*cube, *track->transform().GetChild(2)->gameObject().GetComponent<engine::BoxCollider>()));
    EXPECT_EQ(World().LastStep().contacts, 0);
    EXPECT_EQ(riderLog->Lines(), (Lines{"+Piece", "-Piece"}));
}
