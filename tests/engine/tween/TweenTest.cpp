/*
 * Checks single tweens: which value a factory drives, when the start is read, and how easing,
 * loops, delay, pause, kill and the target's death shape the motion. A test makes a tween on the
 * fixture's object, keeps the handle if it needs control later, steps the runtime, and compares
 * the result with hand-worked numbers. Linear easing is set in many tests so that the expected
 * value is a plain fraction of the way; without it out-quad applies. Tests that need a fresh world
 * replace the fixture's runtime, and must then make the object again too.
 */
#include "engine/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = engine::GameObject::Create("Mover");
    }
    engine::Transform& T() { return go->transform(); }
    // Compares rotations rather than Euler numbers, so angles a whole turn apart, such as 1845 and
    // 45 degrees, count as equal.
    float RotationError(Vector3 euler) const {
        return engine::Quaternion::Angle(go->transform().LocalRotation(), engine::Quaternion::Euler(euler));
    }
    engine::GameObject* go = nullptr;
};

}  // namespace

TEST_F(TweenTest, OutQuadByDefaultFromTheValueAtTheFirstUpdate) {
    int completions = 0;
    TweenHandle h = Tween::LocalMoveY(T(), 10, 1).OnComplete([&] { ++completions; });
    // Set-up after the tween was made still counts: the start is read when it first runs.
    T().SetLocalPosition({0, 2, 0});
    Step(15, 1 / 30.0f);
    // Halfway through, out-quad is at 0.75. The start is the 2 set after the tween was made, so y
    // is 2 + 8 * 0.75 = 8; a start read at creation would give 7.5.
    EXPECT_NEAR(T().LocalPosition().y, 2 + 8 * 0.75f, 1e-4);
    EXPECT_TRUE(h.IsPlaying());
    Step(15, 1 / 30.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    // Ten more frames, to show that the completion does not fire again.
    Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ASingleAxisLeavesTheOtherAxesToOthers) {
    Tween::LocalMoveY(T(), 4, 1).SetEase(Ease::Linear);
    Step(1, 0.25f);
    T().SetLocalPosition({3, T().LocalPosition().y, 7});  // steering moves x meanwhile
    Step(1, 0.25f);
    // Only y was written in the second frame, 4 * 0.5 = 2. Had the tween stored and rewritten the
    // whole position, the 3 and the 7 would be lost.
    EXPECT_EQ(T().LocalPosition(), Vector3(3, 2, 7));
}

TEST_F(TweenTest, EachFactoryTweensItsOwnValue) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // With false the child keeps its local position of 0, so it now stands at world x 10 and the
    // world move to 14 covers 4 units.
    T().SetParent(&parent->transform(), false);
    float custom = 1;
    TweenHandle hs[] = {
        Tween::Move(T(), {14, 0, 0}, 1),         // world: local x goes 0 -> 4
        Tween::Scale(T(), 3, 1),                 // 1 -> 3 on every axis
        Tween::LocalRotate(T(), {0, 90, 0}, 1),  // a quarter turn
        Tween::To(
            *go, [&] { return custom; }, [&](float v) { custom = v; }, 5.0f, 1),
    };
    // The loop variable is a copy, but a handle only names its tween, so the easing still reaches
    // it. If it did not, custom would be 1 + 4 * 0.75 = 4 at half time instead of 3.
    for (auto h : hs) h.SetEase(Ease::Linear);
    Step(2, 0.25f);
    EXPECT_NEAR(T().LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(T().Position().x, 12, 1e-4);
    EXPECT_NEAR(T().LocalScale().z, 2, 1e-5);
    EXPECT_LT(RotationError({0, 45, 0}), 0.01f);
    EXPECT_FLOAT_EQ(custom, 3);
    Step(2, 0.25f);
    EXPECT_EQ(T().LocalScale(), Vector3(3, 3, 3));
    EXPECT_FLOAT_EQ(custom, 5);
}

TEST_F(TweenTest, RelativeEndIsAChangeFromTheStart) {
    T().SetLocalPosition({0, 5, 0});
    // SetRelative turns the 1 into an offset, so y ends at 5 + 1 = 6; as an absolute end it would
    // fall to 1.
    Tween::LocalMoveY(T(), 1, 0.35f).SetRelative();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 6);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // With three loops of 1 s, Restart begins again from 0, Yoyo runs its second loop backwards (1
    // - 0.25 = 0.75 at 1.25 s), and Incremental starts each loop where the last one ended. At 5 s
    // the tween is over and holds its final value: 1 for Yoyo too, since its third loop runs
    // forwards, and 3 for Incremental.
    for (auto c :
         {Case{LoopType::Restart, 1.5f, 0.5f}, Case{LoopType::Restart, 2.25f, 0.25f}, Case{LoopType::Restart, 5, 1},
          Case{LoopType::Yoyo, 1.25f, 0.75f}, Case{LoopType::Yoyo, 2.25f, 0.25f}, Case{LoopType::Yoyo, 5, 1},
          Case{LoopType::Incremental, 1.5f, 1.5f}, Case{LoopType::Incremental, 2.25f, 2.25f},
          Case{LoopType::Incremental, 5, 3}}) {
        // The old runtime is destroyed before the next one is built; assignment alone would
        // construct the new one while the old still lived. The object is made again because go
        // pointed into the old runtime.
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
        go = engine::GameObject::Create("Mover");
        int completions = 0;
        Tween::LocalMoveX(T(), 1, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        Step(static_cast<int>(c.at / 0.25f), 0.25f);
        EXPECT_NEAR(T().LocalPosition().x, c.expected, 1e-5) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(completions, c.at >= 3 ? 1 : 0);
    }
}

TEST_F(TweenTest, AnIncrementalSpinKeepsTurning) {
    // A rotating obstacle: half a turn per loop, a full turn every two seconds, forever.
    TweenHandle h = Tween::LocalRotate(T(), Vector3{0, 1, 0} * 180, 2 * 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental);
    Step(1, 0.5f);
    EXPECT_LT(RotationError({0, 90, 0}), 0.01f);
    Step(2, 0.5f);
    // At 1.5 s the second loop is half done: 180 + 90 degrees.
    EXPECT_LT(RotationError({0, 270, 0}), 0.01f);
    // This single frame crosses nine loop ends, from 2 s to 10 s, and must add a half turn for
    // each. 1845 is five full turns and 45 degrees.
    Step(1, 8.75f);  // 10.25 s in all: 1845 degrees
    EXPECT_LT(RotationError({0, 45, 0}), 0.01f);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, ALongFrameEndsWhereManyShortOnesDo) {
    // Builds the same two tweens in a runtime of its own and plays the listed frames, then the
    // repeated ones. The pair holds copies of the results, so they remain valid after that runtime
    // is gone.
    auto run = [](std::initializer_list<float> frames, float repeatDt, int repeats) {
        engine::Runtime runtime;
        auto* obj = engine::GameObject::Create("Spinner");
        Tween::LocalRotate(obj->transform(), {0, 0, -180}, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        auto* slide = engine::GameObject::Create("Slide");
        Tween::LocalMoveX(slide->transform(), 3, 0.4f).SetLoops(5, LoopType::Yoyo).SetDelay(0.1f);
        for (float dt : frames) runtime.Frame(dt);
        for (int i = 0; i < repeats; ++i) runtime.Frame(repeatDt);
        return std::pair{obj->transform().LocalRotation(), slide->transform().LocalPosition().x};
    };
    // All three runs add up to 1.3 s: one frame, 78 frames of 1/60 s, and five uneven ones.
    auto [longRot, longX] = run({1.3f}, 0, 0);
    auto [shortRot, shortX] = run({}, 1 / 60.0f, 78);
    auto [mixedRot, mixedX] = run({0.01f, 0.5f, 0.29f, 0.25f, 0.25f}, 0, 0);
    // The spinner turns 180 degrees in 0.5 s, so 1.3 s gives -468. The slide is then 1.2 s past
    // its delay, right where its third loop of 0.4 s ends, so the frames also meet at a turning
    // point.
    EXPECT_LT(engine::Quaternion::Angle(longRot, engine::Quaternion::Euler(0, 0, -468)), 0.05f);
    EXPECT_LT(engine::Quaternion::Angle(longRot, shortRot), 0.05f);
    EXPECT_LT(engine::Quaternion::Angle(longRot, mixedRot), 0.05f);
    EXPECT_NEAR(longX, shortX, 1e-3);
    EXPECT_NEAR(longX, mixedX, 1e-3);
}

TEST_F(TweenTest, ADelayWaitsBeforeTheStartIsRead) {
    Tween::LocalMoveX(T(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(T().LocalPosition().x, 0);
    T().SetLocalPosition({2, 0, 0});
    Step(2, 0.25f);  // 0.25 s into the motion
    // The start is the 2 set during the delay, and a quarter of the way from 2 to 10 is 4. A start
    // read at creation would give 2.5.
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 4);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    int completions = 0;
    TweenHandle h = Tween::LocalMoveX(T(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(1, 0.5f);
    h.Kill();
    Step(4, 0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);  // already over: nothing happens
    EXPECT_EQ(completions, 0);

    TweenHandle done = Tween::LocalMoveX(T(), 20, 1).OnComplete([&] { ++completions; });
    Step(1, 0.25f);
    // Kill(true) writes the end value and calls the completion at once, with no frame needed; the
    // later steps show that it is not called again.
    done.Kill(true);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 20);
    EXPECT_EQ(completions, 1);
    Step(4, 0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, APausedTweenKeepsItsPlace) {
    TweenHandle h = Tween::LocalMoveX(T(), 10, 1).SetEase(Ease::Linear);
    Step(1, 0.25f);
    h.Pause();
    // A paused tween is not playing but still active: it keeps its place and can go on, unlike a
    // killed one.
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Step(8, 0.25f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 2.5f);
    h.Play();
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 7.5f);

    // Paused before its first update: the start is read only once it plays.
    auto* other = engine::GameObject::Create("Paused");
    TweenHandle p = Tween::LocalMoveX(other->transform(), 10, 1).SetEase(Ease::Linear);
    p.Pause();
    Step(2, 0.25f);
    other->transform().SetLocalPosition({6, 0, 0});
    p.Play();
    Step(2, 0.25f);
    // Halfway from 6 to 10. Had the start been read before the pause, it would be 5.
    EXPECT_FLOAT_EQ(other->transform().LocalPosition().x, 8);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutTouchingIt) {
    int sets = 0, completions = 0;
    float value = 0;
    // Tween::To is given *go as its target besides the getter and setter, so this tween ends with
    // the object although value lives outside it. The setter counts its calls to show when they
    // stop.
    TweenHandle custom = Tween::To(
                             *go, [&] { return value; }, [&](float v) { ++sets, value = v; }, 1.0f, 1)
                             .OnComplete([&] { ++completions; });
    TweenHandle move = Tween::LocalMoveX(T(), 10, 1);
    Step(1, 0.25f);
    EXPECT_EQ(sets, 1);
    engine::Destroy(*go);
    EXPECT_TRUE(move.IsActive());  // destruction waits for the end of the frame
    Step(1, 0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    // Read only after the frame in which the object goes, so a last call of the setter within that
    // frame would be allowed; what matters is that none follows.
    int setsAtDeath = sets;
    Step(8, 0.25f);
    EXPECT_EQ(sets, setsAtDeath);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(rt->Get<engine::TweenSystem>().ActiveCount(), 0);
    move.Kill(true);  // a handle kept in a field stays safe to use
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AnOldHandleNeverControlsANewerTween) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.Pause();
    TweenHandle old = Tween::LocalMoveX(T(), 10, 1);
    // After this, old must stay without effect even once its place holds another tween. A handle
    // that knew only the place would pause and kill fresh below.
    old.Kill();
    Step(1);  // the killed tween's room is reused by the next one
    TweenHandle fresh = Tween::LocalMoveX(T(), 10, 1);
    old.Pause();
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);

    TweenHandle kept = fresh;
    rt.reset();
    rt = std::make_unique<engine::Runtime>();  // a new run: the kept handle names nothing there
    go = engine::GameObject::Create("Mover");
    TweenHandle next = Tween::LocalMoveX(T(), 10, 1);
    EXPECT_FALSE(kept.IsActive());
    // The new runtime's first tween could easily sit where the old one did, so this would end next
    // if handles were not told apart across runtimes.
    kept.Kill();
    EXPECT_TRUE(next.IsActive());
}

namespace {
// Makes a tween in Update; its completion makes another one.
class Hopper : public engine::Behaviour {
public:
    void Update() override {
        // Without the flag every Update would start another tween.
        if (made) return;
        made = true;
        // Capturing this is sound because the tween's target is the component's own transform: the
        // tween dies with it, and its completion is then not called.
        Tween::LocalMoveY(transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
            Tween::LocalMoveX(transform(), 1, 0.5f).SetEase(Ease::Linear);
        });
    }
    bool made = false;
};
}  // namespace

TEST_F(TweenTest, ATweenMadeInUpdateMovesThatFrameOneMadeByACallbackTheNext) {
    go->AddComponent<Hopper>();
    Step(1, 0.25f);  // Start, then Update makes the tween; the tween pass of this frame moves it
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.5f);
    // The first tween has used up its 0.5 s exactly. The x tween is born during the tween pass, so
    // it gets its first update in the next frame and x is still 0 here.
    Step(1, 0.25f);  // ends; its completion makes the second tween, which waits
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.5f);
}

namespace {
// Stands in for a UI rectangle: all the anchored tweens need is this pair of calls.
class Rect : public engine::Component {
public:
    engine::Vector2 AnchoredPosition() const { return pos; }
    void SetAnchoredPosition(engine::Vector2 p) { pos = p; }
    engine::Vector2 pos{};
};
}  // namespace

TEST_F(TweenTest, AnchoredPositionsOfAnyRectangle) {
    auto* title = go->AddComponent<Rect>();
    auto* coin = engine::GameObject::Create("Coin")->AddComponent<Rect>();
    // A title drops in from above to its resting height; a coin flies to the counter.
    const float rest = title->pos.y;
    title->pos = {0, 200};
    Tween::AnchorPosY(*title, rest, 1).SetEase(Ease::OutBounce);
    coin->pos = {10, 10};
    bool arrived = false;
    Tween::AnchorPos(*coin, {-80, -60}, 1).SetEase(Ease::Linear).OnComplete([&] { arrived = true; });
    Step(2, 0.25f);
    // The fall goes from 200 to a rest of 0, so what remains is 200 times the part the easing has
    // not covered yet.
    EXPECT_FLOAT_EQ(title->pos.y, 200 * (1 - engine::Evaluate(Ease::OutBounce, 0.5f)));
    // Half of the way on both axes: 10 - 45 = -35 and 10 - 35 = -25.
    EXPECT_EQ(coin->pos, engine::Vector2(-35, -25));
    Step(2, 0.25f);
    EXPECT_EQ(title->pos, engine::Vector2(0, rest));
    EXPECT_TRUE(arrived);

    auto sweep = Tween::AnchorPosX(*coin, 160, 2);
    engine::Destroy(coin->gameObject());
    // Only 0.5 s of the sweep's 2 s, so it is the loss of the coin that ends it, not its own
    // length.
    Step(2, 0.25f);
    EXPECT_FALSE(sweep.IsActive());
}
