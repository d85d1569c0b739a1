// The rider between contacts: starting a run, steering, the trail, the idle variants and the
// magnet and speed-up timers.
#include "engine/Debug.h"
#include "engine/render/SkidMarks.h"
#include "player/RiderFixture.h"

using engine::Vector2;
using testing_support::RiderTest;

namespace {

// Tests the rider through fake touches, direct contacts and stepped time. The steering tests share
// this fixture, which has a rider of two cubes already in a run and remembers where the finger is;
// the others use the plain rider fixture and mostly set the state themselves. A touch, drag or
// lift only reaches the rider on the next frame, so a Step follows each one. Timers are checked
// shortly before and shortly after the moment they should run out.
class SteeringTest : public RiderTest {
protected:
    // The base set-up must come first, since MakeRider needs its database and controller. With the
    // state already Playing, a touch steers and does not start a run.
    void SetUp() override {
        RiderTest::SetUp();
        MakeRider(2);
        gc->state = GameState::Playing;
    }
    /// One frame in which the finger moves `dx` pixels sideways.
    void DragBy(float dx) {
        // The input system takes positions, not movements, so the finger's place is kept and drags
        // add up: two drags of 100 from 500 end at 700.
        finger.x += dx;
        Drag(finger);
        Step(1);
    }
    // The local x is the offset from the path, because the rider hangs under the object that
    // follows it.
    float X() const { return player->transform().LocalPosition().x; }
    Vector2 finger{500, 500};
};

TEST_F(SteeringTest, HundredPixelsRightIsOneAndAHalfUnitsAtIntensityZero) {
    Touch(finger);
    // This frame takes in where the finger landed, so the drag after it is measured from there.
    Step(1);
    DragBy(100);
    EXPECT_NEAR(X(), 1.5f, 1e-5f);
    // At 0.015 units per pixel this would reach 3.0, and the limit holds it at 2. The drag of -400
    // would likewise end at -4 and stops at -2.
    DragBy(100);
    EXPECT_FLOAT_EQ(X(), 2.0f);  // never more than two units off the path
    DragBy(-400);
    EXPECT_FLOAT_EQ(X(), -2.0f);
    player->ChangeIntensity(2);
    DragBy(100);
    // Intensity 2 steers by 0.025 per pixel, so 100 pixels lead from -2 to 0.5.
    EXPECT_NEAR(X(), -2.0f + 100 * 0.025f, 1e-5f);
}

// The steering factor is given for the interface's 1080-pixel width: the same swipe, as a share of
// the screen, moves the rider alike on every phone.
TEST_F(SteeringTest, TheSameShareOfTheScreenSteersTheSameOnEveryWidth) {
    for (int width : {540, 1080, 1440}) {
        SCOPED_TRACE(width);
        rt->SetScreenSize(width, width * 16 / 9);
        player->transform().SetLocalPosition(engine::Vector3::zero());
        player->moveVector = engine::Vector3::zero();
        finger = {width * 0.5f, 300};
        Touch(finger);
        Step(1);
        // That is 27 pixels on a width of 540 and 72 on 1440. Both count as 54 at 1080, which
        // gives 54 * 0.015 = 0.81 units.
        DragBy(width * 0.05f);  // 5 % of the screen
        EXPECT_NEAR(X(), 54 * 0.015f, 1e-4f);
        // The finger has to be lifted, so that the next width begins with a new touch and not with
        // a jump of the old one.
        engine::Input::System().FingerUp(0, finger);
        Step(1);
    }
}

TEST_F(SteeringTest, AWallOnTheRightBlocksOnlySteeringToTheRight) {
    auto* wall = Prop("Wall", {2.6f, 0, 0}, {0.3f, 2, 10});
    player->OnTriggerEnter(*wall);
    EXPECT_FALSE(player->allowMoveRight);
    EXPECT_TRUE(player->allowMoveLeft);
    Touch(finger);
    Step(1);
    DragBy(100);
    EXPECT_FLOAT_EQ(X(), 0);
    // The blocked drag to the right is not saved up: the way left starts from 0 and gives the full
    // -1.5.
    DragBy(-100);
    EXPECT_NEAR(X(), -1.5f, 1e-5f);
    player->OnTriggerExit(*wall);
    DragBy(100);
    EXPECT_NEAR(X(), 0, 1e-5f);
}

TEST_F(SteeringTest, SteeringKeepsTheHeightASlopeGave) {
    player->transform().SetLocalPosition({0, 1.5f, 0});
    Touch(finger);
    Step(1);
    // Forty pixels change x by 0.6, and the height must survive that write to the position.
    DragBy(40);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().y, 1.5f);
}

TEST_F(RiderTest, OnlyATouchOffTheInterfaceStartsTheRunAndOnlyFromTheMenu) {
    MakeRider(1);
    follower->SetWaypoints({&rt->CreateObject("A")->transform(), &rt->CreateObject("B")->transform()});
    engine::Input::System().pointerOverUi = [](int) { return true; };
    Touch({100, 100});
    Step(2);
    EXPECT_EQ(gc->state, GameState::None);
    EXPECT_FALSE(follower->isMoving);
    engine::Input::System().FingerUp(0, {100, 100});
    Step(1);
    // The interface is out of the way from here on, so in the next case only the Finish state can
    // be what refuses the start.
    engine::Input::System().pointerOverUi = nullptr;
    gc->state = GameState::Finish;
    Touch({100, 100});
    Step(1);
    EXPECT_FALSE(follower->isMoving);
    engine::Input::System().FingerUp(0, {100, 100});
    Step(1);
    gc->state = GameState::None;
    Touch({100, 100});
    Step(1);
    EXPECT_EQ(gc->state, GameState::Playing);
    EXPECT_TRUE(follower->isMoving);
}

// The controller hears the rider through the rider's own events: linked a second time it still
// hears each start and end once, and once it is gone the rider starts nothing and reaches nothing.
TEST_F(RiderTest, TheControllerHearsItsRiderOnceAndNothingStartsOnceItIsGone) {
    MakeRider(1);
    follower->SetWaypoints({&rt->CreateObject("A")->transform(), &rt->CreateObject("B")->transform()});
    // MakeRider has linked the rider once already, so this is the second link.
    gc->LinkPlayer(*player);
    EXPECT_EQ(gc->player.get(), player);
    Touch({100, 100});
    Step(1);
    EXPECT_EQ(gc->state, GameState::Playing);
    // The state would look the same after one call or two; the count of log lines is what shows a
    // doubled listener.
    EXPECT_EQ(engine::Debug::Count("GameController: run started"), 1);
    player->Crash(Tessaly::Pendlow::FailReason::Wall);
    EXPECT_EQ(gc->state, GameState::Finish);
    EXPECT_FALSE(gc->IsWin());
    EXPECT_EQ(engine::Debug::Count("GameController: run finished"), 1);

    engine::DestroyImmediate(gc->gameObject());
    // The fixture keeps a plain pointer, which would otherwise point at the destroyed controller.
    gc = nullptr;
    EXPECT_EQ(player->OnRunStart().ListenerCount(), 0u);
    EXPECT_EQ(player->OnRunEnd().ListenerCount(), 0u);
    engine::Input::System().FingerUp(0, {100, 100});
    Step(1);
    // Cleared by hand, so that the check below speaks only of the new touch.
    follower->isMoving = false;
    Touch({100, 100});
    Step(1);
    EXPECT_FALSE(follower->isMoving) << "with no controller there is no menu to start a run from";
    player->Crash(Tessaly::Pendlow::FailReason::Wall);  // nobody to hear it, and nothing breaks
    EXPECT_EQ(engine::Debug::Count("GameController: run started"), 1);
}

TEST_F(RiderTest, TrailMarksAreHalfAUnitApartAndOnlyLaidWhilePlaying) {
    MakeRider(1);
    engine::SkidMarks* trail = player->Skidmark();
    for (int i = 0; i < 20; ++i) {
        follower->transform().SetPosition({0, 0, 0.2f * i});
        Step(1);
    }
    EXPECT_TRUE(trail->Marks().empty());
    gc->state = GameState::Playing;
    // Goes on from 4.0 to 11.8 in steps of 0.2. The first step past half a unit is the third, so
    // marks lie about 0.6 apart and some 13 fit, well above the 10 asked for.
    for (int i = 20; i < 60; ++i) {
        follower->transform().SetPosition({0, 0, 0.2f * i});
        Step(1);
    }
    ASSERT_GE(trail->Marks().size(), 10u);
    for (size_t i = 1; i < trail->Marks().size(); ++i)
        EXPECT_GE(engine::Vector3::Distance(trail->Marks()[i].position, trail->Marks()[i - 1].position), 0.5f - 1e-5f);
}

TEST_F(RiderTest, IdleVariantIsPickedEveryIdleDuration) {
    MakeRider(1);
    gc->state = GameState::Playing;
    player->idleRandomDuration = 0.5f;
    // With a single variant the random pick can only be 0, while -1 stands for no variant chosen.
    player->idleStateNumber = 1;
    engine::Animator* anim = player->CharacterAnimator();
    EXPECT_EQ(anim->GetInteger("Idle"), -1);
    RunFor(0.45f);
    EXPECT_EQ(anim->GetInteger("Idle"), -1);
    RunFor(0.1f);
    EXPECT_EQ(anim->GetInteger("Idle"), 0);
    // The parameter is set in one frame, and the animator is given another to enter the state.
    Step(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle_Look"));
    // Long enough that no second variant is picked while the first plays out.
    player->idleRandomDuration = 100;
    RunFor(2.1f);  // the variant plays out and its hook hands "Idle" back
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(anim->GetInteger("Idle"), -1);
}

TEST_F(RiderTest, SecondSpeedUpRestartsTheThreeSeconds) {
    MakeRider(1);
    auto* pad = Prop("SpeedUp", {0, 0, 50}, {2, 0.6f, 2});
    player->OnTriggerEnter(*pad);
    EXPECT_EQ(follower->moveSpeed, 20);
    RunFor(2.0f);
    player->OnTriggerEnter(*pad);
    // Now 4.9 s after the first pad but only 2.9 s after the second, so the speed holds only if
    // the second contact restarted the timer.
    RunFor(2.9f);
    EXPECT_EQ(follower->moveSpeed, 20);
    RunFor(0.2f);
    EXPECT_EQ(follower->moveSpeed, 15);
    EXPECT_TRUE(pad->gameObject().ActiveSelf());  // the pad stays for whoever comes next
}

TEST_F(RiderTest, OverlappingMagnetsEndThreeSecondsAfterTheFirst) {
    MakeRider(1);
    auto* first = Prop("Item", {0, 0, 50}, {1, 1, 1});
    auto* second = Prop("Item", {0, 0, 60}, {1, 1, 1});
    player->OnTriggerEnter(*first);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(player->coinDetector->gameObject().ActiveSelf());
    EXPECT_TRUE(player->magnet->gameObject().ActiveSelf());
    RunFor(2.0f);
    player->OnTriggerEnter(*second);
    // Now 3.1 s after the first magnet and 1.1 s after the second. Unlike the speed-up, a second
    // magnet does not prolong the first.
    RunFor(1.1f);
    EXPECT_FALSE(player->coinDetector->gameObject().ActiveSelf());
    EXPECT_FALSE(player->magnet->gameObject().ActiveSelf());
}

TEST_F(RiderTest, PathEndWinsTheLevel) {
    MakeRider(2);
    // Neither waypoint is moved, so the path has no length and a few frames reach its end.
    follower->SetWaypoints({&rt->CreateObject("A")->transform(), &rt->CreateObject("B")->transform()});
    gc->state = GameState::Playing;
    follower->StartMove();
    Step(3);
    EXPECT_EQ(gc->state, GameState::Finish);
    EXPECT_TRUE(gc->IsWin());
    EXPECT_EQ(engine::Camera::main()->transform().ChildCount(), 1);  // the victory effect
}

}  // namespace
