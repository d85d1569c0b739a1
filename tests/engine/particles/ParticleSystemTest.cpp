// Pickup bursts, the magnet aura and the coin-collect effect: particles emitted over time and in
// bursts, moving and dying, stopped, cleared by deactivation and played again on activation.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using engine::ParticleSystem;
using engine::Vector3;
using testing_support::EngineTest;
using testing_support::TempResources;

namespace {

// Fixture whose system emits nothing by itself: no play on awake, a rate of 0 and no bursts, so
// each test switches on just the emission it counts. With radius and angle at 0, particles start
// at one point and fly straight.
class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Seeding has to come before any emission, so that each run draws the same random numbers.
        engine::Random::InitState(7);
        go = engine::GameObject::Create("Effect");
        ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->radius = 0;
        ps->angle = 0;
        ps->startLifetime = 1;
        ps->startSpeed = 2;
    }
    engine::GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

}  // namespace

TEST_F(ParticleTest, BurstEmitsOnTheFirstFrameAndParticlesFlyThenDie) {
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0, 12}};
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // Play emits nothing itself; the burst due at time 0 comes out in the next step.
    EXPECT_EQ(ps->ParticleCount(), 0);
    Step();
    ASSERT_EQ(ps->ParticleCount(), 12);
    // This runs past the duration of 0.5, where a looping system would reach the burst at time 0
    // again and hold 24 particles.
    RunFor(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 12) << "a one-time burst does not repeat";
    // Straight along +z at 2 units a second.
    EXPECT_NEAR(ps->Particles()[0].position.z, 1.0f, 0.05f);
    EXPECT_NEAR(ps->Particles()[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ps->Particles()[0].remainingLifetime, 0.5f, 0.02f);
    EXPECT_TRUE(ps->IsPlaying());
    // Together with the earlier half second this makes 1.05 s, just over the lifetime of 1.
    RunFor(0.55f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying()) << "a one-time effect is over when its particles are gone";
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmissionRateAndLoopingBursts) {
    struct Case {
        float rate;
        float burstAt;
        int burst;
        float seconds;
        int expected;
    };
    // Expected counts: 10 per s for 1 s gives 10, and 30 per s for 0.5 s gives 15. Five at 0.25 s
    // in a loop of 1 s fire at 0.25 and 1.25, giving 10 in 2 s. Three at time 0 fire at 0 and 1,
    // giving 6; the run ends at 1.99 because the loop starting at 2 would add three more.
    for (auto c :
         {Case{10, 0, 0, 1.0f, 10}, Case{30, 0, 0, 0.5f, 15}, Case{0, 0.25f, 5, 2.0f, 10}, Case{0, 0, 3, 1.99f, 6}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " per s, burst " << c.burst << " at " << c.burstAt);
        ps->Stop();
        // Stop alone leaves the old particles alive, and with a lifetime of 100 they would be
        // counted in the next case.
        ps->Clear();
        ps->duration = 1;
        ps->looping = true;
        // Outlives every case, so the live count equals the number emitted.
        ps->startLifetime = 100;
        ps->rateOverTime = c.rate;
        ps->bursts.clear();
        if (c.burst) ps->bursts.push_back({c.burstAt, c.burst});
        ps->Play();
        RunFor(c.seconds);
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1);
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOut) {
    ps->rateOverTime = 60;
    ps->Play();
    RunFor(0.5f);
    const int out = ps->ParticleCount();
    ASSERT_GT(out, 20);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Step();
    EXPECT_LE(ps->ParticleCount(), out);
    // Longer than the lifetime of 1, so even a particle emitted just before Stop has expired.
    RunFor(1.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    RunFor(0.5f);
    ps->Stop();
    // These particles are at most about half a second old, so only Clear can account for the zero
    // count, and it must act without a step.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, DeactivationStopsAndClearsAndActivationPlaysOnAwake) {
    ps->playOnAwake = true;
    ps->bursts = {{0, 4}};
    go->SetActive(false);
    go->SetActive(true);  // the magnet aura: activated, then played
    Step();
    ps->Play();
    Step();
    // A restart would fire the burst at time 0 a second time and leave 8.
    EXPECT_EQ(ps->ParticleCount(), 4) << "Play on a system already playing does not restart it";
    go->SetActive(false);  // and switched off
    ps->Stop();
    // The zero comes from the deactivation, since Stop lets live particles finish their lifetime.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    Step(30);
    ps->Play();
    EXPECT_FALSE(ps->IsPlaying()) << "a system on an inactive object does not play";
    go->SetActive(true);
    // The refused Play above is not what starts it: activation does, through playOnAwake, and from
    // the beginning, so the burst of 4 fires again.
    EXPECT_TRUE(ps->IsPlaying());
    Step();
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindTheMovingEmitter) {
    ps->startSpeed = 0;
    ps->bursts = {{0, 1}};
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    go->transform().SetPosition({3, 0, 0});
    ps->Play();
    // The particle is born in this step, so it must run before the move; otherwise the particle
    // would start at x = 10.
    Step();
    go->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(ps->Particles().at(0).position.x, 3.0f, 1e-4f);

    // A second system does not get the fixture's settings, so they are repeated here. Its particle
    // positions are relative to the emitter, hence x stays 0 after the move to 10.
    auto* local = engine::GameObject::Create("Local")->AddComponent<ParticleSystem>();
    local->playOnAwake = false;
    local->startSpeed = 0;
    local->radius = 0;
    local->rateOverTime = 0;
    local->bursts = {{0, 1}};
    local->Play();
    Step();
    local->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(local->Particles().at(0).position.x, 0.0f, 1e-4f) << "local particles ride along";
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    // With the fixture's lifetime of 1 the particle would be gone by the time it is read.
    ps->startLifetime = 5;
    ps->bursts = {{0, 1}};
    ps->Play();
    Step();
    RunFor(1.0f);
    // One second of gravity gives -9.81, and the tolerance covers about one frame's gain (9.81 /
    // 60 = 0.16). The fall is about 0.5 * 9.81 = 4.9 units, so -4.5 leaves room for stepping
    // error.
    EXPECT_NEAR(ps->Particles().at(0).velocity.y, -9.81f, 0.2f);
    EXPECT_LT(ps->Particles().at(0).position.y, -4.5f);
}

TEST_F(ParticleTest, SphereShapeIsRepeatableWithTheSharedRandom) {
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->radius = 2;
    ps->bursts = {{0, 50}};
    // Runs the burst from a fresh start and returns the x positions. Reseeding repeats the random
    // draws, Stop is needed because Play does not restart a playing system, and Clear removes the
    // previous run's 50 particles.
    auto positions = [&] {
        engine::Random::InitState(11);
        ps->Stop();
        ps->Clear();
        ps->Play();
        Step();
        std::vector<float> xs;
        for (const auto& p : ps->Particles()) {
            // Radius 2, plus one frame of flight at 2 units a second (0.033), plus rounding slack.
            EXPECT_LE(p.position.Magnitude(), 2.0f + 2 * 1.0f / 60 + 1e-3f);
            xs.push_back(p.position.x);
        }
        return xs;
    };
    auto first = positions();
    // Without this check two empty runs would compare equal and pass.
    EXPECT_EQ(first.size(), 50u);
    EXPECT_EQ(first, positions());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    auto* childGo = engine::GameObject::Create("Sparks", &go->transform());
    auto* child = childGo->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    ps->Play();
    EXPECT_TRUE(child->IsPlaying());
    ps->Stop();
    EXPECT_FALSE(child->IsPlaying());
    // Passing false starts this system alone, so the child stays as the Stop above left it.
    ps->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleTest, CoinEffectFromATemplatePlaysAndIsDestroyedLater) {
    TempResources res;
    res.Write("Fx/CoinCollect.json", R"({"type": "Template", "root": {"name": "CoinCollect",
        "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false, "duration": 0.3,
                        "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}], "shape": "sphere",
                        "radius": 0.2, "startLifetime": 0.6, "startColor": [1, 0.8, 0, 1],
                        "simulationSpace": "world"}]}})");
    auto* t = engine::Resources::Load<engine::Template>("Fx/CoinCollect");
    ASSERT_NE(t, nullptr);
    auto* effect = engine::Instantiate<ParticleSystem>(*t);
    ASSERT_NE(effect, nullptr);
    // The reference turns false once the system is destroyed, so it can still be tested at the
    // end, when the raw pointer must not be used.
    engine::Ref<ParticleSystem> ref(effect);
    effect->transform().SetPosition({0, 1, 5});
    effect->Play();
    // The delay of 1 s counts from here: one step plus 0.95 s falls just short of it, and five
    // more steps go past it.
    engine::Destroy(effect->gameObject(), 1);
    Step();
    EXPECT_EQ(ref->ParticleCount(), 8);
    EXPECT_FLOAT_EQ(ref->Particles()[0].color.g, 0.8f);
    // The particles are simulated in world space, so they are compared with the emitter's world
    // position. The accepted distance is 0 to 0.4: the radius of 0.2 plus room for the first frame
    // of flight.
    EXPECT_NEAR(Vector3::Distance(ref->Particles()[0].position, {0, 1, 5}), 0.2f, 0.2f);
    RunFor(0.95f);
    EXPECT_TRUE(ref);
    Step(5);
    EXPECT_FALSE(ref) << "destroyed a second after it was played";
}

TEST_F(ParticleTest, UnknownShapeInAFileIsRefused) {
    TempResources res;
    res.Write("Fx/Bad.json", R"({"type": "Template", "root": {"name": "Bad",
        "components": [{"type": "ParticleSystem", "shape": "donut"}]}})");
    try {
        engine::Resources::Load<engine::Template>("Fx/Bad");
        // Reached only if the load returns instead of throwing.
        ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
        // The message must name the field and list the accepted values, so that whoever wrote the
        // file can correct it.
        EXPECT_NE(std::string(e.what()).find("\"shape\" must be one of \"cone\", \"sphere\""), std::string::npos)
            << e.what();
    }
}

// A looping effect far down the road (lava) rests while out of sight; back within reach it shows
// the plume it would have by then, particles of every age, not an empty emitter or a burst. A
// one-time effect out there plays to its end all the same.
TEST_F(ParticleTest, AFarLoopingEffectRestsAndComesBackWithTheAgesOfItsPlume) {
    auto* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>()->farClipPlane = 100;
    // 500 units from the camera at the origin, well beyond its far plane of 100.
    go->transform().SetPosition({0, 0, 500});
    ps->looping = true;
    ps->duration = 1;
    ps->rateOverTime = 30;
    ps->Play();
    Step(90);
    ASSERT_TRUE(ps->IsResting());
    const int before = ps->ParticleCount();
    Step(30);
    // The count is frozen while resting, so it is compared with itself, not with a number worked
    // out from the rate.
    EXPECT_EQ(ps->ParticleCount(), before);

    auto* once = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    once->transform().SetPosition({0, 0, 500});
    once->looping = false;
    once->duration = 0.1f;
    once->rateOverTime = 0;
    once->startLifetime = 0.5f;
    once->bursts = {{0, 8}};
    once->Play();
    Step(1);
    EXPECT_EQ(once->ParticleCount(), 8);
    // 40 steps are about 0.67 s, longer than the lifetime of 0.5, so the effect can only have
    // ended if it kept running at that distance.
    Step(40);
    EXPECT_FALSE(once->IsAlive());

    // Now 50 units away, within the far plane. The single step that follows must bring back the
    // whole plume.
    eye->transform().SetPosition({0, 0, 450});
    Step(1);
    EXPECT_FALSE(ps->IsResting());
    EXPECT_NEAR(ps->ParticleCount(), 30, 3);  // a lifetime's worth at 30 a second
    // Starting from the opposite ends of the lifetime of 1 lets the first particle replace both
    // values, and an empty system fails both checks below.
    float youngest = 1, oldest = 0;
    for (const engine::Particle& p : ps->Particles()) {
        youngest = std::min(youngest, p.startLifetime - p.remainingLifetime);
        oldest = std::max(oldest, p.startLifetime - p.remainingLifetime);
    }
    // At 30 a second the ages lie about 0.033 s apart, from near 0 to near 1. A burst of particles
    // sharing one age would fail one of these two checks.
    EXPECT_LT(youngest, 0.1f);
    EXPECT_GT(oldest, 0.85f);
}
