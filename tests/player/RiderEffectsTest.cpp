// The rider's presentation: sounds that overlap or do not, the shop's changes of cube skin and
// character, and the camera that orbits only after a win.
#include <cmath>

#include "engine/Mathf.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkidMarks.h"
#include "player/PlayerEffectManager.h"
#include "player/RiderFixture.h"

using testing_support::RiderTest;

namespace {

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
    EXPECT_EQ(player->characterHolder->ChildCount(), 1);
}

TEST_F(RiderTest, CameraOrbitsAfterAWinAndStandsStillAfterALoss) {
    MakeRider(1);
    engine::Transform& cam = engine::Camera::main()->transform();
    engine::Vector3 start = cam.Position();
    gc->FinishGame(false);
    RunFor(1);
    EXPECT_EQ(cam.Position(), start);
    gc->state = GameState::Playing;  // a finished run ends once; the next run may win
    gc->FinishGame(true);
    RunFor(1);
    engine::Vector3 a = start - player->transform().Position(), b = cam.Position() - player->transform().Position();
    float turned = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(std::abs(turned), 20, 0.5f);
    EXPECT_NEAR(b.Magnitude(), a.Magnitude(), 1e-3f);
    gc->state = GameState::None;
    player->ResetState();
    EXPECT_EQ(cam.Position(), start);
}

}  // namespace
