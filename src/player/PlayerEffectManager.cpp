/*
 * Turns what happens to the rider into sound, particles, camera shake and vibration. Sounds played
 * from a clip go through OneShot, while the item, water and speed-up effects are switched on and
 * off by Show and Hide. Hits and lost cubes instead reuse one particle system per kind, moved to
 * the spot before it emits. Each scene reference is tested before use, so an unset one only drops
 * its own part of the feedback.
 */
#include "player/PlayerEffectManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/Time.h"
#include "player/CameraRig.h"

#include <algorithm>
#include <cmath>

// The chime gap and step limit are not registered here, so they keep their header defaults unless
// code changes them.
ENGINE_REGISTER_COMPONENT(PlayerEffectManager, "PlayerEffectManager") {
    type.Field("coinClip", &PlayerEffectManager::coinClip)
        .Field("itemClip", &PlayerEffectManager::itemClip)
        .Field("cubeClip", &PlayerEffectManager::cubeClip)
        .Field("impactClip", &PlayerEffectManager::impactClip)
        .Field("waterClip", &PlayerEffectManager::waterClip)
        .Field("speedUpClip", &PlayerEffectManager::speedUpClip)
        .Field("coinEffect", &PlayerEffectManager::coinEffect)
        .Field("cubeEffect", &PlayerEffectManager::cubeEffect)
        .Field("itemEffect", &PlayerEffectManager::itemEffect)
        .Field("waterEffect", &PlayerEffectManager::waterEffect)
        .Field("speedEffect", &PlayerEffectManager::speedEffect)
        .Field("victoryEffectPrefab", &PlayerEffectManager::victoryEffectPrefab)
        .Field("hitEffect", &PlayerEffectManager::hitEffect)
        .Field("splashEffect", &PlayerEffectManager::splashEffect)
        .Field("fallEffect", &PlayerEffectManager::fallEffect)
        .Field("cameraRig", &PlayerEffectManager::cameraRig)
        .Field("hitDebris", &PlayerEffectManager::hitDebris)
        .Field("lostParticles", &PlayerEffectManager::lostParticles)
        .Field("shakeDuration", &PlayerEffectManager::shakeDuration)
        .Field("shakeAmplitude", &PlayerEffectManager::shakeAmplitude)
        .Field("vibrateMilliseconds", &PlayerEffectManager::vibrateMilliseconds)
        .Field("hitEffects", &PlayerEffectManager::hitEffects);
}

void PlayerEffectManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    // These three are the effects that Show switches on again. The cube effect is left out because
    // PlayCubeCollect plays it without activating its object.
    for (const auto* effect : {&itemEffect, &waterEffect, &speedEffect})
        if (*effect) (*effect)->gameObject().SetActive(false);
}

// Works out the pitch without advancing the series, so asking twice gives the same answer. The
// first coin finds the last chime far in the past and gets step 0, pitch 1; a second within the
// gap gets step 1, about 1.06. From step 12 on, the pitch stays at 2.
float PlayerEffectManager::CoinChimePitch() const {
    const bool inSeries = engine::Time::time() - lastChimeTime <= chimeSeriesGap;
    const int step = inSeries ? std::min(chimeStep + 1, chimeSteps) : 0;
    return std::pow(2.0f, static_cast<float>(step) / 12.0f);
}

void PlayerEffectManager::PlayCoinCollect() {
    // The pitch must be read before lastChimeTime is overwritten; otherwise the gap would be zero
    // and the series would never restart.
    const float pitch = CoinChimePitch();
    // Turns the pitch back into its step, the inverse of CoinChimePitch: 1.5 gives about 7.02, so
    // 7. Rounding keeps a float result just under a whole step from dropping to the one below.
    chimeStep = static_cast<int>(std::lround(12.0f * std::log2(pitch)));
    lastChimeTime = engine::Time::time();
    OneShot(coinClip, 1, pitch);
}

void PlayerEffectManager::PlayCubeCollect() {
    OneShot(cubeClip, 0.5f);
    if (cubeEffect) cubeEffect->Play();
}

void PlayerEffectManager::PlayItemCollect() {
    OneShot(itemClip);
    Show(itemEffect);
}

void PlayerEffectManager::StopItemEffect() { Hide(itemEffect); }

void PlayerEffectManager::PlayImpactSound() { OneShot(impactClip, 0.7f); }

void PlayerEffectManager::PlayWaterEffect() { Show(waterEffect); }

void PlayerEffectManager::StopWaterEffect() { Hide(waterEffect); }

void PlayerEffectManager::PlayWaterSplashEffect() {
    if (waterClip && !waterClip->IsPlaying()) waterClip->Play();
}

void PlayerEffectManager::PlaySpeedUp() {
    OneShot(speedUpClip);
    Show(speedEffect);
}

void PlayerEffectManager::StopSpeedUp() { Hide(speedEffect); }

void PlayerEffectManager::PlayVictoryEffect(engine::Transform& parent) {
    if (victoryEffectPrefab) engine::Instantiate(*victoryEffectPrefab, &parent);
}

void PlayerEffectManager::Reset() {
    for (const auto* effect : {&coinEffect, &cubeEffect, &itemEffect, &waterEffect})
        if (*effect) (*effect)->Stop();
    // Only these two are also deactivated, matching their state after Start.
    Hide(itemEffect);
    Hide(waterEffect);
}

void PlayerEffectManager::ReadyFor(int stackMost) {
    for (const auto* effect : {&coinEffect, &cubeEffect, &itemEffect, &waterEffect, &speedEffect, &hitEffect,
                               &splashEffect, &fallEffect})
        if (engine::ParticleSystem* system = effect->get()) system->ReserveRoom();
    // Sized for the whole stack being lost at once: 20 cubes at 10 chips each reserve 200
    // particles.
    if (hitEffect) hitEffect->ReserveParticles(stackMost * hitDebris);
    if (splashEffect) splashEffect->ReserveParticles(stackMost * lostParticles);
    if (fallEffect) fallEffect->ReserveParticles(stackMost * lostParticles);
    for (const engine::AudioClip* clip : {coinClip, itemClip, cubeClip, impactClip, speedUpClip})
        if (clip) (void)clip->Data();
}

void PlayerEffectManager::PlayHitEffect(const std::vector<engine::Vector3>& stoppedCubes, engine::Color cubeColor) {
    if (!hitEffects) return;
    if (hitEffect) {
        // The debris lives in the world: the system is put at each cube in turn and bursts there.
        hitEffect->startColor = cubeColor;
        for (engine::Vector3 at : stoppedCubes) {
            hitEffect->transform().SetPosition(at);
            hitEffect->Emit(hitDebris);
        }
    }
    // Shake and vibration come once per hit, however many cubes stopped, and even when the list is
    // empty.
    if (cameraRig) cameraRig->Shake(shakeDuration, shakeAmplitude);
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (db && db->GameSetting().vibraOn && engine::Vibration::HasVibrator())
        engine::Vibration::Vibrate(vibrateMilliseconds);
}

void PlayerEffectManager::PlayCubeLost(engine::Vector3 at, bool hole) {
    if (!hitEffects) return;
    // Bound by reference, so choosing the effect copies no handle.
    const engine::Ref<engine::ParticleSystem>& effect = hole ? fallEffect : splashEffect;
    if (!effect) return;
    effect->transform().SetPosition(at);
    effect->Emit(lostParticles);
}

void PlayerEffectManager::OneShot(const engine::AudioClip* clip, float scale, float pitch) {
    if (audioSource && clip) audioSource->PlayOneShot(clip, scale, pitch);
}

void PlayerEffectManager::Show(const engine::Ref<engine::ParticleSystem>& effect) {
    if (!effect) return;
    // The object is activated first, since Start and Hide leave it inactive.
    effect->gameObject().SetActive(true);
    effect->Play();
}

void PlayerEffectManager::Hide(const engine::Ref<engine::ParticleSystem>& effect) {
    if (!effect) return;
    effect->gameObject().SetActive(false);
    effect->Stop();
}
