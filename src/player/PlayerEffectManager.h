#pragma once
// The rider's sounds and particle effects: pickups, impacts, lava and holes, the speed-up and the
// victory effect. It changes no game state.
#include <vector>

#include "engine/Color.h"
#include "engine/Engine.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class CameraRig;

class PlayerEffectManager : public engine::Behaviour {
    ENGINE_TYPE(PlayerEffectManager);

public:
    void Start() override;

    /// Coins taken in a quick series chime a semitone higher each, up to an octave; a pause of
    /// more than `chimeSeriesGap` seconds starts the series again at the clip's own pitch.
    void PlayCoinCollect();
    /// The pitch the next coin in a series would chime at.
    float CoinChimePitch() const;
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
    /// Before a level's runs: room for the particles of every effect (the debris and splashes for
    /// a stack of up to `stackMost` cubes) and the pickup sounds made ready, so that playing them
    /// in a run allocates nothing.
    void ReadyFor(int stackMost);
    /// Stops the pickup, magnet and water effects; a running speed-up ends by its own timer.
    void Reset();

    /// A wall, a block or a trap hit the stack: debris of the cube's colour flies from where each
    /// knocked-off cube stops (world points), the camera shakes briefly and, with vibration on in
    /// the settings, the phone ticks.
    void PlayHitEffect(const std::vector<engine::Vector3>& stoppedCubes, engine::Color cubeColor);
    /// The bottom cube at `at` (world) is eaten: lava splashes, a hole swallows it in a puff.
    void PlayCubeLost(engine::Vector3 at, bool hole);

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
    engine::Ref<engine::ParticleSystem> hitEffect;
    engine::Ref<engine::ParticleSystem> splashEffect;
    engine::Ref<engine::ParticleSystem> fallEffect;
    engine::Ref<CameraRig> cameraRig;
    /// Debris chips per knocked-off cube.
    int hitDebris = 10;
    /// Splash or puff particles per cube eaten by lava or a hole.
    int lostParticles = 14;
    float shakeDuration = 0.15f;
    float shakeAmplitude = 0.12f;
    int vibrateMilliseconds = 25;
    /// Off: hits, splashes and falls show nothing (they never change the run either way).
    bool hitEffects = true;

    engine::Ref<engine::AudioSource> audioSource;

    float chimeSeriesGap = 0.6f;
    int chimeSteps = 12;

private:
    void OneShot(const engine::AudioClip* clip, float scale = 1, float pitch = 1);
    int chimeStep = -1;         // the step of the last coin's chime in the series
    float lastChimeTime = -100;
    static void Show(const engine::Ref<engine::ParticleSystem>& effect);
    static void Hide(const engine::Ref<engine::ParticleSystem>& effect);
};
