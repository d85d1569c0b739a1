// PENDLOW_PLACEHOLDER: the game-flow work replaces this file with the real pool.
#include "core/ObjectPooler.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(ObjectPooler, "ObjectPooler") {
    type.Field("isCache", &ObjectPooler::isCache)
        .Field("popupTextPrefab", &ObjectPooler::popupTextPrefab)
        .Field("popupCoinPrefab", &ObjectPooler::popupCoinPrefab)
        .Field("cubePrefab", &ObjectPooler::cubePrefab)
        .Field("coinPrefab", &ObjectPooler::coinPrefab)
        .Field("destinationSegPrefab", &ObjectPooler::destinationSegPrefab)
        .Field("gemCollectPrefab", &ObjectPooler::gemCollectPrefab);
}

void ObjectPooler::Awake() {}
// A new object is instantiated on every call and no pointer to it is kept here, so two calls give
// two objects. With no prefab set the caller gets null and has to test for it.
engine::RectTransform* ObjectPooler::GetPopupText() {
    return popupTextPrefab ? engine::Instantiate<engine::RectTransform>(*popupTextPrefab) : nullptr;
}
engine::RectTransform* ObjectPooler::GetPopupCoin() {
    return popupCoinPrefab ? engine::Instantiate<engine::RectTransform>(*popupCoinPrefab) : nullptr;
}
// Without a type argument Instantiate gives back the GameObject itself, where the popup getters
// name the component they want.
engine::GameObject* ObjectPooler::GetCubeFromPooler() { return cubePrefab ? engine::Instantiate(*cubePrefab) : nullptr; }
const engine::Material* ObjectPooler::GetCurrentCubeMaterial() { return nullptr; }
engine::GameObject* ObjectPooler::GetCoin() { return coinPrefab ? engine::Instantiate(*coinPrefab) : nullptr; }
// The source is gemCollectPrefab although the method speaks of coins; when it is unset the effect
// is null.
engine::ParticleSystem* ObjectPooler::GetCoinCollectEffect() {
    return gemCollectPrefab ? engine::Instantiate<engine::ParticleSystem>(*gemCollectPrefab) : nullptr;
}
Destination* ObjectPooler::GetDestinationSegment() { return nullptr; }
void ObjectPooler::CLear() {}
