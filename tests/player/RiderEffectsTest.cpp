// The rider's presentation: sounds that overlap or do not, the shop's changes of cube skin and
// character, the camera that orbits only after a win, and hits that land (debris, shake, a tick).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkidMarks.h"
#include "player/CameraRig.h"
#include "player/Obstacle.h"
#include "player/PlayerEffectManager.h"
#include "player/RiderFixture.h"

using testing_support::RiderTest;

namespace {

// Checks what the player sees, hears and feels, apart from the rules that cause it. Sound and
// looping effects are started by calling the effect manager directly, while hits go in as contacts
// on the rider and are read back from the manager's particle systems and camera rig. Chimes and
// vibrations are read from recorded lists. Those lists and leftover particles last from one step
// to the next, so they are cleared or left to run out before the next count.
TEST_F(RiderTest, PickupSoundsOverlapButTheSizzleNeverRestarts) {
    MakeRider(1);
    auto* effects = player->GetComponent<PlayerEffectManager>();
    effects->PlayCubeCollect();
    effects->PlayCubeCollect();
    EXPECT_TRUE(effects->audioSource->IsPlaying());
    effects->PlayWaterSplashEffect();
    RunFor(0.5f);
    float played = effects->waterClip->PlaybackTime();
    EXPECT_GT(played, 0.4f);
    effects->PlayWaterSplashEffect();
    EXPECT_FLOAT_EQ(effects->waterClip->PlaybackTime(), played);
}

// Coins taken in a quick series chime a semitone higher each, up to an octave; after a pause the
// next series starts again at the clip's own pitch.
TEST_F(RiderTest, CoinChimesRiseInAQuickSeries) {
    MakeRider(1);
    auto* effects = player->GetComponent<PlayerEffectManager>();
    auto& audio = rt->Get<engine::AudioSystem>();
    // Collects the pitches of the coin clip alone and then empties the record, so each call
    // returns just the chimes since the call before.
    auto coinPitches = [&] {
        std::vector<float> out;
        for (const engine::AudioPlayback& p : audio.Playbacks())
            if (p.clip == effects->coinClip->Name()) out.push_back(p.pitch);
        audio.ClearPlaybacks();
        return out;
    };
    // Twelve equal steps double the pitch, so one step is the twelfth root of two, about 1.059.
    const float semitone = std::pow(2.0f, 1.0f / 12);
    // Fifteen coins go past the octave on purpose: coin 12 reaches twice the pitch, and coins 13
    // and 14 must stay there.
    for (int i = 0; i < 15; ++i) {
        effects->PlayCoinCollect();
        RunFor(0.2f);
    }
    std::vector<float> series = coinPitches();
    ASSERT_EQ(series.size(), 15u);
    for (size_t i = 0; i < series.size(); ++i)
        EXPECT_NEAR(series[i], std::pow(semitone, static_cast<float>(std::min<size_t>(i, 12))), 1e-4f) << "coin " << i;
    // Together with the 0.2 s after the last coin this pause ends the series, while the 0.3 s
    // between the next two coins does not: they give 1 and one semitone up.
    RunFor(1.0f);
    effects->PlayCoinCollect();
    RunFor(0.3f);
    effects->PlayCoinCollect();
    EXPECT_EQ(coinPitches(), (std::vector<float>{1.0f, semitone}));
    // A higher chime is a shorter one: the source counts it as sounding only that long.
    effects->audioSource->Stop();
    effects->PlayCoinCollect();
    // This coin is the third of its series, two semitones up, so it lasts the clip's length
    // divided by about 1.12. Waiting for the length divided by 1.059 is therefore long enough.
    RunFor(effects->coinClip->Length() / semitone + 0.02f);
    EXPECT_FALSE(effects->audioSource->IsPlaying());
}

TEST_F(RiderTest, LoopingEffectsShowOnlyWhileTheyRun) {
    MakeRider(1);
    auto* effects = player->GetComponent<PlayerEffectManager>();
    EXPECT_FALSE(effects->itemEffect->gameObject().ActiveSelf());
    EXPECT_FALSE(effects->waterEffect->gameObject().ActiveSelf());
    EXPECT_FALSE(effects->speedEffect->gameObject().ActiveSelf());
    effects->PlayItemCollect();
    effects->PlayWaterEffect();
    effects->PlaySpeedUp();
    EXPECT_TRUE(effects->itemEffect->IsPlaying());
    // Reset has to stop the item and water effects and leave the speed effect alone, which is why
    // all three are running by now.
    effects->Reset();
    EXPECT_FALSE(effects->itemEffect->gameObject().ActiveSelf());
    EXPECT_FALSE(effects->waterEffect->gameObject().ActiveSelf());
    EXPECT_TRUE(effects->speedEffect->gameObject().ActiveSelf());  // ends by its own timer
}

TEST_F(RiderTest, ShopChangesReskinTheStackAndSwapTheCharacter) {
    MakeRider(2);
    const auto& item = db->PlayerData()->CubeItems()[3];
    player->ChangeCube(item.Material(), item.Color());
    for (const CacheCube& c : player->CubeStack())
        EXPECT_EQ(c.transform->GetComponent<engine::MeshRenderer>()->GetMaterial(), item.Material());
    EXPECT_EQ(player->Skidmark()->color, item.Color());

    engine::GameObject* robot = engine::Instantiate(*Template("Prefabs/Characters/Character_Robot"));
    player->ChangeCharacter(*robot);
    Step(1);
    EXPECT_EQ(player->CharacterAnimator(), robot->GetComponent<engine::Animator>());
    EXPECT_EQ(robot->transform().Parent(), player->characterHolder.get());
    EXPECT_EQ(robot->transform().LocalPosition(), engine::Vector3::zero());
    // A single child shows that the old character has left the holder and does not stand inside
    // the new one.
    EXPECT_EQ(player->characterHolder->ChildCount(), 1);
}

TEST_F(RiderTest, CameraOrbitsAfterAWinAndStandsStillAfterALoss) {
    MakeRider(1);
    engine::Transform& cam = engine::Camera::main()->transform();
    engine::Vector3 start = cam.Position();
    gc->FinishGame(false);
    RunFor(1);
    // The camera must not have moved at all after a loss, so the comparison is exact.
    EXPECT_EQ(cam.Position(), start);
    gc->state = GameState::Playing;  // a finished run ends once; the next run may win
    gc->FinishGame(true);
    RunFor(1);
    // Both vectors run from the rider to the camera, before and after the orbit.
    engine::Vector3 a = start - player->transform().Position(), b = cam.Position() - player->transform().Position();
    // The cross and dot products on the ground plane give the signed angle between the two. Only
    // its size is checked, 20 degrees after one second, so either direction of turning passes.
    float turned = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(std::abs(turned), 20, 0.5f);
    // An orbit keeps its distance; a camera that also drifted in or out would fail here.
    EXPECT_NEAR(b.Magnitude(), a.Magnitude(), 1e-3f);
    gc->state = GameState::None;
    player->ResetState();
    EXPECT_EQ(cam.Position(), start);
}

// A wall whose middle column stops the two bottom cubes of a stack of four.
TEST_F(RiderTest, AWallHitThrowsDebrisFromTheStoppedCubesShakesTheCameraAndTicks) {
    MakeRider(4);
    gc->state = GameState::Playing;
    auto* effects = player->GetComponent<PlayerEffectManager>();
    auto* recorder = engine::Application::recorder();
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        db->GameSetting().vibraOn = vibration;
        recorder->vibrations.clear();
        effects->hitEffect->Clear();
        // Copied before the hit, because the stopped cubes leave the stack and the indices would
        // then name other cubes.
        std::vector<engine::Vector3> stopped{player->CubeStack()[0].transform->Position(),
                                             player->CubeStack()[1].transform->Position()};
        auto* box = Prop("Obstacle", {0, 0, 0.8f}, {1, 6, 0.6f}, {0, 3, 0});
        auto* wall = box->gameObject().AddComponent<Obstacle>();
        wall->holePosition = {3};
        wall->cubeNumber = {2};
        // Taken just before the contact, so that any draw made by the hit itself shows as a
        // difference.
        const uint64_t draws = engine::Random::DrawCount();
        player->OnTriggerEnter(*box);
        EXPECT_EQ(engine::Random::DrawCount(), draws) << "the debris draws none of the game's random numbers";
        // Two cubes are stopped and each throws hitDebris particles, so the count is exact.
        ASSERT_EQ(effects->hitEffect->ParticleCount(), 2 * effects->hitDebris);
        for (const engine::Particle& p : effects->hitEffect->Particles()) {
            // No frame has passed since the hit, so every particle is still within the emitter's
            // radius of the cube it came from.
            float nearest = std::min((p.position - stopped[0]).Magnitude(), (p.position - stopped[1]).Magnitude());
            EXPECT_LE(nearest, effects->hitEffect->radius + 1e-4f);
        }
        EXPECT_TRUE(effects->cameraRig->IsShaking());
        // With vibration switched off the list must stay empty, while debris and shake are checked
        // the same way in both passes.
        EXPECT_EQ(recorder->vibrations, vibration ? std::vector<int>{effects->vibrateMilliseconds} : std::vector<int>{});
        // One second is enough for both the shake and the debris to end.
        RunFor(1);
        EXPECT_FALSE(effects->cameraRig->IsShaking());
        EXPECT_EQ(effects->hitEffect->ParticleCount(), 0);
        // Puts the rider back for the second pass, which again reads the two bottom cubes.
        player->ResetState();
        Step(1);
        // Removed at once, so the second pass meets only its own wall.
        engine::DestroyImmediate(box->gameObject());
    }
}

TEST_F(RiderTest, LavaSplashesAndAHolePuffsForEveryCubeEaten) {
    MakeRider(3);
    gc->state = GameState::Playing;
    auto* effects = player->GetComponent<PlayerEffectManager>();
    auto* lava = Prop("Lava", {0, 0, 0.5f}, {5, 1, 4});
    player->OnTriggerEnter(*lava);
    Step(1);
    // One frame in the lava costs one cube, and that cube makes one burst of lostParticles.
    EXPECT_EQ(effects->splashEffect->ParticleCount(), effects->lostParticles);
    EXPECT_EQ(effects->fallEffect->ParticleCount(), 0);
    // The lava is left before the hole is entered, so the burst that follows belongs to the hole
    // alone.
    player->OnTriggerExit(*lava);
    auto* hole = Prop("DestroyHole", {0, 0, 0.5f}, {5, 1, 3});
    player->OnTriggerEnter(*hole);
    Step(1);
    EXPECT_EQ(effects->fallEffect->ParticleCount(), effects->lostParticles);
    // Switched off, the same rules take the same cubes and show nothing.
    player->OnTriggerExit(*hole);
    // Lets the earlier puff die out; otherwise its particles would spoil the check for zero at the
    // end.
    RunFor(1);
    effects->hitEffects = false;
    const size_t before = player->CubeStack().size();
    player->OnTriggerEnter(*hole);
    Step(1);
    // The switch touches only what is shown: the hole still eats one cube in its first frame.
    EXPECT_EQ(player->CubeStack().size(), before - 1);
    EXPECT_EQ(effects->fallEffect->ParticleCount(), 0);
}

}  // namespace
