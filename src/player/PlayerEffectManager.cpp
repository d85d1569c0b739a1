#include "player/PlayerEffectManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"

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
        .Field("victoryEffectPrefab", &PlayerEffectManager::victoryEffectPrefab);
}

void PlayerEffectManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    for (const auto* effect : {&itemEffect, &waterEffect, &speedEffect})
        if (*effect) (*effect)->gameObject().SetActive(false);
}

void PlayerEffectManager::PlayCoinCollect() { OneShot(coinClip); }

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
    Hide(itemEffect);
    Hide(waterEffect);
}

void PlayerEffectManager::OneShot(const engine::AudioClip* clip, float scale) {
    if (audioSource && clip) audioSource->PlayOneShot(clip, scale);
}

void PlayerEffectManager::Show(const engine::Ref<engine::ParticleSystem>& effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}

void PlayerEffectManager::Hide(const engine::Ref<engine::ParticleSystem>& effect) {
    if (!effect) return;
    effect->gameObject().SetActive(false);
    effect->Stop();
}
