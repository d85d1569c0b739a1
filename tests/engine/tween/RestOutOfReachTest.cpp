// A level's endless obstacle motions rest while nothing can see or touch them: their time runs
// on, the target is not written, and the moment it comes within reach (or the motion is paused
// or killed) it stands exactly where it would have stood had it moved all along. A twin that
// always moves is the yardstick.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

using engine::Sequence;
using engine::Tween;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

constexpr float kFar = 500;
// Each motion looks at its reach once in this many frames.
constexpr int kLook = 8;

class RestOutOfReachTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* eye = engine::GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->farClipPlane = 100;
        resting = Mover("Resting", true);
        twin = Mover("Twin", false);
    }

    // A slide to x = 3 and back with a spin, at the far end of the road.
    engine::GameObject* Mover(const char* name, bool rests) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition({0, 0, kFar});
        Sequence slide = Sequence::Create()
                             .Append(Tween::LocalMoveX(go->transform(), 3, 2.5f))
                             .Append(Tween::LocalMoveX(go->transform(), 0, 2.5f))
                             .SetLoops(-1)
                             .SetRestOutOfReach(rests);
        engine::TweenHandle spin =
            Tween::LocalRotate(go->transform(), {0, 180, 0}, 1.3f).SetLoops(-1, engine::LoopType::Incremental);
        spin.SetRestOutOfReach(rests);
        motions.push_back({slide, spin});
        return go;
    }

    // Ten frames on, the resting one has not moved while its twin has.
    void ExpectResting() {
        const Vector3 rested = resting->transform().LocalPosition(), moved = twin->transform().LocalPosition();
        Step(10, 1 / 30.0f);
        EXPECT_EQ(resting->transform().LocalPosition(), rested);
        EXPECT_NE(twin->transform().LocalPosition(), moved);
    }

    void ExpectSamePlace() const {
        EXPECT_EQ(resting->transform().LocalPosition(), twin->transform().LocalPosition());
        EXPECT_EQ(resting->transform().LocalRotation(), twin->transform().LocalRotation());
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* resting = nullptr;
    engine::GameObject* twin = nullptr;
    struct Motion {
        Sequence slide;
        engine::TweenHandle spin;
    };
    std::vector<Motion> motions;
};

}  // namespace

TEST_F(RestOutOfReachTest, AFarMotionRestsAndStandsWhereItWouldHaveOnceSeen) {
    Step(50, 1 / 30.0f);
    ExpectResting();
    EXPECT_TRUE(motions[0].slide.IsPlaying());

    camera->transform().SetPosition({0, 0, kFar - 20});
    Step(kLook, 1 / 30.0f);
    ExpectSamePlace();
    for (int i = 0; i < 40; ++i) {
        Step(1, 1 / 30.0f);
        ExpectSamePlace();
    }
}

TEST_F(RestOutOfReachTest, PausingOrKillingAFarMotionLeavesItWhereItWouldHaveStopped) {
    Step(37, 1 / 30.0f);
    for (const Motion& m : motions) {
        m.slide.Pause();
        m.spin.Pause();
    }
    ExpectSamePlace();
    for (const Motion& m : motions) {
        m.slide.Play();
        m.spin.Play();
    }
    Step(23, 1 / 30.0f);
    for (const Motion& m : motions) {
        m.slide.Kill();
        m.spin.Kill();
    }
    ExpectSamePlace();
}

TEST_F(RestOutOfReachTest, AMovingColliderNearbyWakesItWhereTheCameraCannotSee) {
    auto* rider = engine::GameObject::Create("Rider");
    rider->transform().SetPosition({0, 0, kFar - 10});
    rider->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* body = rider->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    Step(kLook, 1 / 30.0f);  // the first step files the rider, and reach is looked at
    for (int i = 0; i < 45; ++i) {
        Step(1, 1 / 30.0f);
        ExpectSamePlace();
    }
    // The rider rides away: the motion rests again.
    rider->transform().SetPosition({0, 0, 0});
    Step(kLook, 1 / 30.0f);
    ExpectResting();
}

TEST_F(RestOutOfReachTest, WithFogOnWhatLiesPastItsEndIsOutOfSight) {
    camera->farClipPlane = 1000;
    engine::RenderSettings& fog = rt->ActiveScene()->Settings();
    fog.fog = true;
    fog.fogStart = 40;
    fog.fogEnd = 160;
    Step(20, 1 / 30.0f);
    ExpectResting();
    fog.fog = false;  // now the far plane (1000) decides: in sight
    Step(kLook, 1 / 30.0f);
    ExpectSamePlace();
}

// Between its looks at the reach a far motion costs nothing: the frame's walk leaves it out, and a
// handle that reaches it meanwhile sees it as it stands (still going, or gone with its target).
TEST_F(RestOutOfReachTest, FarMotionsSleepBetweenTheirLooksAndHandlesSeeThemAsTheyStand) {
    std::vector<engine::GameObject*> far;
    for (int i = 0; i < 14; ++i) far.push_back(Mover("Far", true));  // 15 resting, one always moving
    auto& tweens = rt->Get<engine::TweenSystem>();
    const int all = tweens.ActiveCount();
    Step(2 * kLook, 1 / 30.0f);
    int most = 0;
    for (int i = 0; i < kLook; ++i) {
        Step(1, 1 / 30.0f);
        most = std::max(most, tweens.WalkedLastFrame());
    }
    EXPECT_EQ(tweens.ActiveCount(), all);
    // The twin's two motions every frame, and the resting ones in their frame of eight.
    EXPECT_LE(most, 2 + 2 * (all - 2) / kLook + 4);
    EXPECT_TRUE(motions.back().slide.IsPlaying());

    // A resting motion reached by its handle catches up: killed, it stands where its twin does.
    Step(3, 1 / 30.0f);
    motions[0].slide.Kill();
    motions[0].spin.Kill();
    motions[1].slide.Kill();
    motions[1].spin.Kill();
    ExpectSamePlace();
    EXPECT_EQ(tweens.ActiveCount(), all - 4);

    // Its target gone, a sleeping motion is gone too.
    Step(kLook + 2, 1 / 30.0f);
    engine::Destroy(*far.back());
    Step(1, 1 / 30.0f);
    EXPECT_FALSE(motions.back().slide.IsActive());
    EXPECT_FALSE(motions.back().spin.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), all - 6);
}

// Within reach every motion is walked every frame again, and catches up exactly.
TEST_F(RestOutOfReachTest, BackWithinReachEveryMotionMovesEveryFrame) {
    for (int i = 0; i < 6; ++i) Mover("Far", true);
    auto& tweens = rt->Get<engine::TweenSystem>();
    Step(3 * kLook + 5, 1 / 30.0f);
    EXPECT_LT(tweens.WalkedLastFrame(), tweens.ActiveCount());
    camera->transform().SetPosition({0, 0, kFar - 20});
    Step(kLook, 1 / 30.0f);
    EXPECT_EQ(tweens.WalkedLastFrame(), tweens.ActiveCount());
    ExpectSamePlace();
}
