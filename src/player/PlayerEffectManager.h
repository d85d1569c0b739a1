#pragma once
// The rider's sounds and particle effects: pickups, impacts, lava and holes, the speed-up and the
// victory effect. It changes no game state.
#include "engine/Engine.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class PlayerEffectManager : public engine::Behaviour {
    ENGINE_TYPE(PlayerEffectManager);

public:
    void Start() override;

    void PlayCoinCollect();
    void PlayCubeCollect();
    void PlayItemCollect();
    void StopItemEffect();
    void PlayImpactSound();
    void PlayWaterEffect();
    void StopWaterEffect();
    /// The sizzle is started once and left to play; it never overlaps itself.
    void PlayWaterSplashEffect();
    void PlaySpeedUp();
    void StopSpeedUp();
    void PlayVictoryEffect(engine::Transform& parent);
    /// Stops the pickup, magnet and water effects; a running speed-up ends by its own timer.
    void Reset();

    // Set in the scene.
    const engine::AudioClip* coinClip = nullptr;
    const engine::AudioClip* itemClip = nullptr;
    const engine::AudioClip* cubeClip = nullptr;
    const engine::AudioClip* impactClip = nullptr;
    engine::Ref<engine::AudioSource> waterClip;
    const engine::AudioClip* speedUpClip = nullptr;
    engine::Ref<engine::ParticleSystem> coinEffect;
    engine::Ref<engine::ParticleSystem> cubeEffect;
    engine::Ref<engine::ParticleSystem> itemEffect;
    engine::Ref<engine::ParticleSystem> waterEffect;
    engine::Ref<engine::ParticleSystem> speedEffect;
    const engine::Template* victoryEffectPrefab = nullptr;

    engine::Ref<engine::AudioSource> audioSource;

private:
    void OneShot(const engine::AudioClip* clip, float scale = 1);
    static void Show(const engine::Ref<engine::ParticleSystem>& effect);
    static void Hide(const engine::Ref<engine::ParticleSystem>& effect);
};
