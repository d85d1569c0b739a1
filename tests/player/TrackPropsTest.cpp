// The track's moving props: spinners and sliders that move only during a run, the circling
// obstacle, the magnet pull, and the cube groups that follow the cube skin and clean up after
// themselves.
#include <cmath>

#include "engine/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "player/ChildCube.h"
#include "player/CircleMove.h"
#include "player/CubeMove.h"
#include "player/Movement.h"
#include "player/RiderFixture.h"

using engine::Vector3;
using testing_support::RiderTest;

namespace {

class TrackPropsTest : public RiderTest {
protected:
    // The object stays inactive while the component is added and its type and position are set, so
    // code that runs on activation finds both in place. Duration and range come later: each test
    // sets them before the first step it measures.
    Tessaly::Movement* Mover(Tessaly::MovementType type, float x = 0) {
        engine::GameObject* go = rt->CreateObject("Mover");
        go->SetActive(false);
        go->transform().SetLocalPosition({x, 0, 0});
        auto* m = go->AddComponent<Tessaly::Movement>();
        m->movementType = type;
        go->SetActive(true);
        return m;
    }
    float Yaw(const Tessaly::Movement* m) const { return m->transform().EulerAngles().y; }
    float X(const Tessaly::Movement* m) const { return m->transform().LocalPosition().x; }
};

// With a duration of 2, one full turn takes two seconds, so half a second gives 90 degrees. The
// first frame after the switch to Playing is left out of the measurement, which starts from the
// yaw stored in a.
TEST_F(TrackPropsTest, SpinnerTurnsHalfATurnPerSecondOnlyWhilePlaying) {
    auto* m = Mover(Tessaly::MovementType::Rotation);
    m->duration = 2;
    gc->state = GameState::None;
    Step(30);
    EXPECT_NEAR(Yaw(m), 0, 1e-3f);
    gc->state = GameState::Playing;
    Step(1);  // resumes
    RunFor(0.25f);
    float a = Yaw(m);
    RunFor(0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(a, Yaw(m)), 90, 1.5f);
    RunFor(1.5f);  // past the end of one loop: the spin goes on
    // Two seconds after a was read the spinner has turned 90 + 270 = 360 degrees and faces the
    // same way again, so the expected difference is 0. DeltaAngle takes the short way round, which
    // keeps the jump from 360 to 0 out of the result.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(a, Yaw(m)), 90 + 270 - 360, 1.5f);
    gc->state = GameState::Finish;
    Step(1);
    float stopped = Yaw(m);
    Step(30);
    EXPECT_EQ(Yaw(m), stopped);
}

// The mover stands on the upper end of its range, so the first leg leads down to -1. Each leg
// lasts the duration of one second: 0.02 + 0.98 seconds reach -1, the next second leads back to 1,
// and the third to -1 again.
TEST_F(TrackPropsTest, PingPongStartsTowardTheOtherEndForever) {
    gc->state = GameState::Playing;
    auto* m = Mover(Tessaly::MovementType::PingPong, 1);
    m->range = {-1, 1};
    m->duration = 1;
    Step(1, 0.02f);
    EXPECT_LT(X(m), 1);
    RunFor(0.98f, 0.02f);
    EXPECT_NEAR(X(m), -1, 1e-3f);
    RunFor(1, 0.02f);
    EXPECT_NEAR(X(m), 1, 1e-3f);
    RunFor(1, 0.02f);
    EXPECT_NEAR(X(m), -1, 1e-3f);
}

// 0.3 is neither end of the range, so there is no opposite end to head for and x stays as it was,
// even during a run.
TEST_F(TrackPropsTest, PingPongBetweenTheEndsStandsStill) {
    gc->state = GameState::Playing;
    auto* m = Mover(Tessaly::MovementType::PingPong, 0.3f);
    m->range = {-1, 1};
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(X(m), 0.3f);
}

// Range gives a distance here, not two places: its width, 2 - 0 = 2, is added to the starting x,
// so the slide goes from 0.5 to 2.5 and back, not from 0 to 2.
TEST_F(TrackPropsTest, TranslateSlidesByTheRangeWidthFromWhereItStands) {
    gc->state = GameState::Playing;
    auto* m = Mover(Tessaly::MovementType::Translate, 0.5f);
    m->range = {0, 2};
    m->duration = 1;
    Step(1, 0.02f);
    RunFor(0.98f, 0.02f);
    EXPECT_NEAR(X(m), 2.5f, 1e-3f);
    RunFor(1, 0.02f);
    EXPECT_NEAR(X(m), 0.5f, 1e-3f);
}

TEST_F(TrackPropsTest, CircleMoverFacesItsWayOfTravel) {
    auto* go = rt->CreateObject("Circler");
    auto* c = go->AddComponent<CircleMove>();
    c->radius = 5;
    c->turnSpeed = 1;
    // This first move leads from the origin out to the circle and follows no tangent, so it has to
    // happen before the facing is compared with the travel.
    Step(1, 0.1f);  // jumps onto the circle
    for (int i = 0; i < 20; ++i) {
        Vector3 before = go->transform().Position();
        Step(1, 0.1f);
        // Travel is the chord between two frames and differs a little from the tangent the mover
        // faces; the bound of 0.99 leaves about 8 degrees for that.
        Vector3 travel = (go->transform().Position() - before).Normalized();
        EXPECT_NEAR(go->transform().Position().Magnitude(), 5, 1e-3f);
        EXPECT_GT(Vector3::Dot(go->transform().Forward(), travel), 0.99f);
    }
}

TEST_F(TrackPropsTest, MagnetPulledCubeChasesTheRiderUntilItTouchesIt) {
    MakeRider(1);
    auto* cube = engine::Instantiate(*Template("Prefabs/Track/Cube_Magnet"));
    cube->transform().SetPosition({2, 0.5f, 40});
    auto* pull = cube->GetComponent<CubeMove>();
    auto* detector = player->coinDetector->gameObject().GetComponent<engine::Collider>();
    pull->OnTriggerEnter(*Prop("Coin", {0, 0, 0}, {1, 1, 1}));  // anything else is ignored
    EXPECT_FALSE(pull->isMagnet);
    pull->OnTriggerEnter(*detector);
    EXPECT_TRUE(pull->isMagnet);
    follower->transform().SetPosition({0, 0, 10});
    for (int i = 0; i < 30; ++i) {
        float gap = Vector3::Distance(cube->transform().Position(), player->coinDetector->Position());
        Step(1, 0.02f);
        float now = Vector3::Distance(cube->transform().Position(), player->coinDetector->Position());
        // A step of 0.6 in 0.02 seconds is a pull of 30 units per second. The min covers a gap
        // shorter than one step, where the cube can close no more than what is left.
        EXPECT_NEAR(gap - now, std::min(gap, 0.6f), 1e-3f);
    }
    pull->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    EXPECT_FALSE(pull->isMagnet);
}

// The cube's OnTriggerEnter is not called by hand here: stepping the world has to bring about its
// contacts with the detector and the rider. The rider's one cube and the caught one make a stack
// of two, with the newest at the back.
TEST_F(TrackPropsTest, MagnetPullsCubesThroughRealContactsAndTheRiderTakesThem) {
    MakeRider(1);
    gc->state = GameState::Playing;
    auto* cube = engine::Instantiate(*Template("Prefabs/Track/Cube_Magnet"));
    cube->transform().SetPosition({2.5f, 0.5f, 6});
    player->OnTriggerEnter(*Prop("Item", {0, 0, 0}, {1, 1, 1}));
    RunFor(0.6f, 0.02f);
    EXPECT_EQ(player->CubeStack().size(), 2u);
    EXPECT_EQ(player->CubeStack().back().transform.get(), &cube->transform());
    EXPECT_FALSE(cube->GetComponent<CubeMove>()->isMagnet);
}

TEST_F(TrackPropsTest, GroupCubesFollowTheSkinAndGoWithTheGroup) {
    MakeRider(1);
    auto* group = engine::Instantiate(*Template("Prefabs/Track/Obstacle_Group_1"));
    group->transform().SetPosition({0, 0, 30});
    Step(1);
    auto* cubes = group->GetComponent<ChildCube>();
    ASSERT_EQ(cubes->cubes.size(), 8u);
    const auto& items = db->PlayerData()->CubeItems();
    for (const auto& c : cubes->cubes)
        EXPECT_EQ(c->GetComponent<engine::MeshRenderer>()->GetMaterial(), items[0].Material());
    // The rider takes one; a plain marker without a renderer is skipped by the re-skin.
    engine::Ref<engine::Transform> taken = cubes->cubes[0];
    player->OnTriggerEnter(*taken->GetComponent<engine::Collider>());
    cubes->cubes.push_back(&engine::GameObject::Create("Marker", &group->transform())->transform());
    // The group's list still holds the cube that the rider took, so the new material reaches that
    // one too.
    cubes->ChangeCube(items[2].Material());
    EXPECT_EQ(taken->GetComponent<engine::MeshRenderer>()->GetMaterial(), items[2].Material());
    engine::Ref<engine::Transform> kept = cubes->cubes[3];
    // The destruction is complete only after a step. The cubes are held as Refs because these turn
    // empty when their object goes, while a plain pointer could not be tested afterwards.
    engine::Destroy(*group);
    Step(1);
    EXPECT_FALSE(taken);  // taken by the rider, still the group's to clean up
    EXPECT_FALSE(kept);
}

}  // namespace
