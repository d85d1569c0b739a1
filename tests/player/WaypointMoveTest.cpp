// The path follower: straight legs that snap onto their waypoints, exact quarter turns, the
// speed rules and the finish callback.
#include <cmath>

#include "flow/GameController.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "player/WaypointMove.h"
#include "support/EngineTest.h"

using engine::Vector3;
using Norvik::WaypointMove;

namespace {

class WaypointMoveTest : public testing_support::EngineTest {
protected:
    // The controller is disabled so that its own frame updates leave the state alone, and the
    // tests set that state by hand. The closing step matters for the order: a moveSpeed set before
    // it would be overwritten by the follower's first frame.
    void SetUp() override {
        EngineTest::SetUp();
        GameController::ResetForTests();
        gc = rt->CreateObject("Game")->AddComponent<GameController>();
        gc->SetEnabled(false);
        gc->state = GameState::Playing;
        follower = rt->CreateObject("Follower")->AddComponent<WaypointMove>();
        follower->OnFinish().AddListener([this] { ++finished; });
        Step(1);  // the follower's first frame sets its speeds
    }
    /// A waypoint; with a pivot offset, a turn waypoint whose first child is the pivot.
    engine::Transform* Waypoint(Vector3 at, std::optional<float> pivotX = {}) {
        // The pivot's offset is local, so a waypoint at (0, 0, 5) with pivotX -5 has its pivot at
        // (-5, 0, 5). An offset of 0 still adds the child and makes a turn, unlike no offset at
        // all. Waypoints join the path in the order of the calls.
        engine::GameObject* go = rt->CreateObject("WP" + std::to_string(path.size()));
        go->transform().SetPosition(at);
        if (pivotX)
            engine::GameObject::Create("Pivot", &go->transform())->transform().SetLocalPosition({*pivotX, 0, 0});
        path.push_back(&go->transform());
        return &go->transform();
    }
    void Begin() {
        follower->SetWaypoints(path);
        follower->StartMove();
    }
    Vector3 Pos() const { return follower->transform().Position(); }
    float Yaw() const { return follower->transform().EulerAngles().y; }

    GameController* gc = nullptr;
    WaypointMove* follower = nullptr;
    std::vector<engine::Ref<engine::Transform>> path;
    int finished = 0;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// At speed 15 a frame of 0.05 seconds covers 0.75 units, and neither leg is a multiple of that: 14
// steps would lead to 10.5, past the waypoint at 10.3. The exact comparison therefore proves the
// snap.
TEST_F(WaypointMoveTest, StraightLegsSnapOntoWaypointsAndFinishOnceAfterTheLast) {
    Waypoint({0, 0, 0});
    Waypoint({0, 0, 10.3f});
    Waypoint({0, 0, 20.7f});
    Begin();
    EXPECT_FLOAT_EQ(follower->_mTotalTime, 10.3f / 15.0f);
    int frames = 0;
    // Arriving raises the target index, so the waypoint just reached is the one before it, and an
    // index of 3 means that the last of the three is behind. The limit of 200 frames ends the loop
    // if the follower gets stuck.
    while (follower->_mTargetIndex < 3 && frames < 200) {
        Step(1, 0.05f);
        ++frames;
        if (follower->isTargeted) {
            EXPECT_EQ(Pos(), path[follower->_mTargetIndex - 1]->Position());
        }
    }
    EXPECT_EQ(Pos(), (Vector3{0, 0, 20.7f}));
    EXPECT_NEAR(Yaw(), 0, 1e-4f);
    EXPECT_EQ(finished, 0);  // the callback comes in the frame after the last arrival
    Step(1, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(follower->isMoving);
    Step(5, 0.05f);
    EXPECT_EQ(finished, 1);
}

// Arrival needs a step longer than the distance left. Here 2 * 0.5 is exactly 1, with no rounding,
// so the follower stands on the waypoint but still aims at it; the next frame, with nothing left
// to cover, counts as the arrival.
TEST_F(WaypointMoveTest, AStepEqualToTheDistanceLeftIsNotYetAnArrival) {
    Waypoint({0, 0, 0});
    Waypoint({0, 0, 1});
    Waypoint({0, 0, 5});
    Begin();
    follower->moveSpeed = 2;
    Step(1, 0.5f);  // a step of exactly 1 unit onto the waypoint
    EXPECT_EQ(Pos(), (Vector3{0, 0, 1}));
    EXPECT_FALSE(follower->isTargeted);
    EXPECT_EQ(follower->_mTargetIndex, 1);
    Step(1, 0.5f);
    EXPECT_TRUE(follower->isTargeted);
    EXPECT_EQ(follower->_mTargetIndex, 2);
}

TEST_F(WaypointMoveTest, QuarterTurnsAreExactWhateverTheFrameTimes) {
    struct Case {
        float pivotX;
        Vector3 end;
        float yaw;
    };
    // A pivot on the left turns counter-clockwise seen from above; on the centre line or the
    // right, clockwise.
    for (Case c : {Case{-5, {-5, 0, 10}, -90}, Case{5, {5, 0, 10}, 90}, Case{0, {0, 0, 5}, 90}}) {
        for (int run = 0; run < 3; ++run) {
            path.clear();
            // The expected ends assume a start at the origin facing along z, so the follower is
            // put back before each run.
            follower->Reset();
            Waypoint({0, 0, 0});
            Waypoint({0, 0, 5}, c.pivotX);
            // The waypoints after the turn lie along the new heading. The index becomes 3 as soon
            // as the turn ends, with the follower at c.end and not yet at this waypoint, so a
            // fourth one is needed as the next target.
            Waypoint(c.end + Vector3{c.yaw > 0 ? 10.0f : -10.0f, 0, 0});
            Waypoint(c.end + Vector3{c.yaw > 0 ? 30.0f : -30.0f, 0, 0});
            Begin();
            // Fixed seeds give uneven frame times that are the same on each run of the test, so a
            // failure can be repeated.
            engine::Random::InitState(100 + run);
            while (follower->_mTargetIndex < 3) {
                Step(1, engine::Random::Range(0.004f, 0.2f));
                EXPECT_LE(follower->_mTotalTurnedAngle, 90.0f);
            }
            ExpectNear(Pos(), c.end);
            // A yaw of -90 may be read back as 270; DeltaAngle treats the two as equal.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(), c.yaw), 0, 1e-3f) << "pivot x " << c.pivotX;
        }
    }
}

// SpeedUp sets the speed to 20 and does not add to it, so a second call changes nothing. After
// Stop it has no effect until ResetSpeed has brought back the normal 15.
TEST_F(WaypointMoveTest, SpeedRules) {
    follower->SpeedUp();
    follower->SpeedUp();
    EXPECT_EQ(follower->moveSpeed, 20);
    follower->Stop();
    follower->SpeedUp();
    EXPECT_EQ(follower->moveSpeed, 0);
    follower->ResetSpeed();
    EXPECT_EQ(follower->moveSpeed, 15);
    follower->SpeedUp();
    EXPECT_EQ(follower->moveSpeed, 20);
    follower->ResetSpeed();
    EXPECT_EQ(follower->moveSpeed, 15);
}

// The pivot is at (5, 0, 1), so the turn ends at (5, 0, 6). It has to go on at speed 0, or the
// second loop, which has no frame limit, would never end. The follower then stands still with
// isMoving true, since the path is not finished.
TEST_F(WaypointMoveTest, StopDuringATurnCompletesTheTurnThenStandsStill) {
    Waypoint({0, 0, 0});
    Waypoint({0, 0, 1}, 5.0f);
    Waypoint({15, 0, 6});
    Waypoint({25, 0, 6});
    Begin();
    while (follower->_mTargetIndex < 2) Step(1, 0.02f);
    Step(3, 0.02f);
    ASSERT_GT(follower->_mTotalTurnedAngle, 0);
    follower->Stop();
    while (follower->_mTargetIndex < 3) Step(1, 0.02f);
    ExpectNear(Pos(), {5, 0, 6});
    Step(30, 0.02f);
    ExpectNear(Pos(), {5, 0, 6});
    EXPECT_TRUE(follower->isMoving);
}

// StartMove alone moves nothing: the follower checks the game state as the frames go by and stays
// put both before a run and after it.
TEST_F(WaypointMoveTest, NothingMovesOutsideAPlayingRun) {
    Waypoint({0, 0, 0});
    Waypoint({0, 0, 10});
    Waypoint({0, 0, 20});
    Begin();
    gc->state = GameState::None;
    Step(10);
    EXPECT_EQ(Pos(), Vector3::zero());
    gc->state = GameState::Finish;
    Step(10);
    EXPECT_EQ(Pos(), Vector3::zero());
}

// The call moves the last waypoint's own transform, which the test sees through its path. The time
// estimate belongs to the leg under way, here the first one, and so stays the same.
TEST_F(WaypointMoveTest, UpdateTargetMovesTheFinalLegWithoutANewEstimate) {
    follower->UpdateTarget({1, 2, 3});  // no path yet: nothing happens
    Waypoint({0, 0, 0});
    Waypoint({0, 0, 3});
    Waypoint({0, 0, 6});
    Begin();
    float estimate = follower->_mTotalTime;
    follower->UpdateTarget({0, 0, 9});
    EXPECT_EQ(path.back()->Position(), (Vector3{0, 0, 9}));
    EXPECT_EQ(follower->_mTotalTime, estimate);
    while (follower->isMoving) Step(1, 0.05f);
    EXPECT_EQ(Pos(), (Vector3{0, 0, 9}));
}

}  // namespace
