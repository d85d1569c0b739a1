#include "flow/ObjectPooler.h"

#include "core/Layer.h"
#include "data/DatabaseLoader.h"
#include "engine/LayerMask.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "level/Destination.h"

ENGINE_REGISTER_COMPONENT(ObjectPooler, "ObjectPooler") {
    type.Field("isCache", &ObjectPooler::isCache)
        .Field("popupTextPrefab", &ObjectPooler::popupTextPrefab)
        .Field("popupCoinPrefab", &ObjectPooler::popupCoinPrefab)
        .Field("cubePrefab", &ObjectPooler::cubePrefab)
        .Field("coinPrefab", &ObjectPooler::coinPrefab)
        .Field("destinationSegPrefab", &ObjectPooler::destinationSegPrefab)
        .Field("gemCollectPrefab", &ObjectPooler::gemCollectPrefab);
}

namespace {

void Wear(engine::GameObject& cube, const engine::Material* material) {
    if (auto* renderer = cube.GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

// The first pooled object that is not in use, or null.
engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const auto& entry : pool)
        if (engine::GameObject* go = entry.get(); go && !go->ActiveInHierarchy()) return go;
    return nullptr;
}

}  // namespace

void ObjectPooler::Awake() {
    cubePooler.clear();
    coinPooler.clear();
    // A level of a few hundred cubes and coins fills the lists without growing them piecemeal.
    cubePooler.reserve(256);
    coinPooler.reserve(256);
}

engine::RectTransform* ObjectPooler::GetPopupText() {
    return popupTextPrefab ? engine::Instantiate<engine::RectTransform>(*popupTextPrefab) : nullptr;
}

engine::RectTransform* ObjectPooler::GetPopupCoin() {
    return popupCoinPrefab ? engine::Instantiate<engine::RectTransform>(*popupCoinPrefab) : nullptr;
}

const engine::Material* ObjectPooler::GetCurrentCubeMaterial() {
    DatabaseLoader* store = DatabaseLoader::Instance();
    const Tessaly::Pendlow::PlayerData* data = store ? store->PlayerData() : nullptr;
    if (!data) return nullptr;
    const auto& cubes = data->CubeItems();
    const int index = data->CurrentCube();
    if (index < 0 || index >= static_cast<int>(cubes.size())) return nullptr;
    return cubes[static_cast<std::size_t>(index)].Material();
}

engine::GameObject* ObjectPooler::GetCubeFromPooler() {
    const engine::Material* material = GetCurrentCubeMaterial();
    if (isCache) {
        if (engine::GameObject* cube = FirstFree(cubePooler)) {
            cube->SetActive(true);
            // A reused cube may have been a stack cube; it rests until its new user says otherwise.
            if (auto* collider = cube->GetComponent<engine::Collider>()) collider->SetEnabled(false);
            Wear(*cube, material);
            return cube;
        }
    }
    if (!cubePrefab) return nullptr;
    engine::GameObject* cube = engine::Instantiate(*cubePrefab);
    cubePooler.emplace_back(cube);
    Wear(*cube, material);
    return cube;
}

engine::GameObject* ObjectPooler::GetCoin() {
    if (isCache) {
        if (engine::GameObject* coin = FirstFree(coinPooler)) {
            coin->SetActive(true);
            return coin;
        }
    }
    if (!coinPrefab) return nullptr;
    engine::GameObject* coin = engine::Instantiate(*coinPrefab);
    coinPooler.emplace_back(coin);
    return coin;
}

engine::ParticleSystem* ObjectPooler::GetCoinCollectEffect() {
    return gemCollectPrefab ? engine::Instantiate<engine::ParticleSystem>(*gemCollectPrefab) : nullptr;
}

Destination* ObjectPooler::GetDestinationSegment() {
    if (!destinationSegment) {
        if (!destinationSegPrefab) return nullptr;
        destinationSegment = engine::Instantiate<Destination>(*destinationSegPrefab);
    }
    if (Destination* segment = destinationSegment.get()) {
        segment->Reset();
        return segment;
    }
    return nullptr;
}

void ObjectPooler::CLear() {
    if (isCache) {
        const int cubeLayer = engine::LayerMask::NameToLayer(Tessaly::Pendlow::Layer::LAYER_CUBE);
        for (std::size_t i = cubePooler.size(); i-- > 0;) {
            engine::GameObject* cube = cubePooler[i].get();
            if (cube && cube->Layer() == cubeLayer) {
                cube->SetActive(false);
                cube->transform().SetParent(&transform(), true);
            } else {
                // Cubes a trap threw off left the "Cube" layer: they are not handed out again.
                if (cube) engine::Destroy(*cube);
                cubePooler.erase(cubePooler.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (std::size_t i = coinPooler.size(); i-- > 0;) {
            engine::GameObject* coin = coinPooler[i].get();
            if (!coin) {
                coinPooler.erase(coinPooler.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            coin->SetActive(false);
            coin->transform().SetParent(&transform(), true);
        }
        return;
    }
    for (auto& cube : cubePooler)
        if (cube) engine::Destroy(*cube);
    for (auto& coin : coinPooler)
        if (coin) engine::Destroy(*coin);
    cubePooler.clear();
    coinPooler.clear();
}
